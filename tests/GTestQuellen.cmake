# GoogleTest, built from its sources (Debian: googletest) with this build's
# compiler and standard library, for builds that cannot link the system's
# copy: a cross build's target, or a build against another standard library
# than the one the system's copy was built with. Built with its own flags:
# the strict warnings are for this project's code.
set(VARNOLT_GTEST_QUELLEN /usr/src/googletest CACHE PATH "GoogleTest's sources, built with this build's compiler")
set(BUILD_GMOCK OFF CACHE BOOL "Builds the googlemock subproject")
set(INSTALL_GTEST OFF CACHE BOOL "Enable installation of googletest")
get_directory_property(eigeneOptionen COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
add_subdirectory(${VARNOLT_GTEST_QUELLEN} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${eigeneOptionen}")
