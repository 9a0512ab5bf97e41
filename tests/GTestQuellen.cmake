# GoogleTest, built from its sources (VARNOLT_GTEST_QUELLEN; Debian:
# googletest) with this build's compiler and standard library, for builds
# that cannot link the system's copy: a cross build's target, or a build
# against another standard library than the one the system's copy was built
# with. It keeps its own flags: the project's warnings are set on the
# project's targets alone.
set(BUILD_GMOCK OFF CACHE BOOL "Builds the googlemock subproject")
set(INSTALL_GTEST OFF CACHE BOOL "Enable installation of googletest")
add_subdirectory(${VARNOLT_GTEST_QUELLEN} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
