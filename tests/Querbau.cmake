# The tests of a cross build, run on this machine under the toolchain's
# emulator (CMAKE_CROSSCOMPILING_EMULATOR: Wine for Windows, qemu for Linux
# on other processors): the unit tests as programs of the target, and the
# whole-program tests as programs of this machine against the target's
# program.

# GoogleTest, built for the target from its sources (Debian: googletest) with
# its own flags: the strict warnings are for this project's code.
set(VARNOLT_GTEST_QUELLEN /usr/src/googletest CACHE PATH "GoogleTest's sources, built for the target")
set(BUILD_GMOCK OFF CACHE BOOL "Builds the googlemock subproject")
set(INSTALL_GTEST OFF CACHE BOOL "Enable installation of googletest")
get_directory_property(eigeneOptionen COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
add_subdirectory(${VARNOLT_GTEST_QUELLEN} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${eigeneOptionen}")

# The whole-program tests start the program with posix_spawn and on a
# pseudo-terminal, so they are built for this machine, in a build of their
# own, and run the target's program through a script that starts it under
# the emulator.
include(ExternalProject)
set(hostBuild ${CMAKE_BINARY_DIR}/host)
ExternalProject_Add(programmTestsFuerHost
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${hostBuild}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DVARNOLT_WARNINGS_AS_ERRORS=${VARNOLT_WARNINGS_AS_ERRORS}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${hostBuild} --target dialog_tests grenzen_tests --parallel
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${hostBuild}/tests/dialog_tests ${hostBuild}/tests/grenzen_tests
    INSTALL_COMMAND "")

set(emulatorWorte ${CMAKE_CROSSCOMPILING_EMULATOR})
list(TRANSFORM emulatorWorte REPLACE "'" "'\\\\''")
list(TRANSFORM emulatorWorte PREPEND "'")
list(TRANSFORM emulatorWorte APPEND "'")
list(JOIN emulatorWorte " " emulatorAufruf)
set(varnoltUnterEmulator ${CMAKE_BINARY_DIR}/varnolt-unter-emulator)
file(GENERATE OUTPUT ${varnoltUnterEmulator}
    CONTENT "#!/bin/sh\nexec ${emulatorAufruf} '$<TARGET_FILE:varnolt>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The same tests as in a build for this machine, found in their sources. The
# emulator's own memory counts in what the system reports for the program,
# which VARNOLT_EMULATOR tells the limit tests.
foreach(programmTest IN ITEMS dialog_tests grenzen_tests)
  add_executable(${programmTest}_host IMPORTED)
  set_target_properties(${programmTest}_host PROPERTIES
      IMPORTED_LOCATION ${hostBuild}/tests/${programmTest}
      CROSSCOMPILING_EMULATOR "")
endforeach()
gtest_add_tests(TARGET dialog_tests_host
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_test.cpp ${CMAKE_CURRENT_LIST_DIR}/terminal_test.cpp
    TEST_LIST dialogTests)
gtest_add_tests(TARGET grenzen_tests_host
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/grenzen_test.cpp
    TEST_LIST grenzenTests)
set_tests_properties(${dialogTests} ${grenzenTests} PROPERTIES
    ENVIRONMENT "VARNOLT_PROGRAMM=${varnoltUnterEmulator};VARNOLT_EMULATOR=${emulatorAufruf}"
    TIMEOUT 300)
