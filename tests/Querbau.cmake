# The tests of a cross build, run on this machine under the toolchain's
# emulator (CMAKE_CROSSCOMPILING_EMULATOR: Wine for Windows, qemu for Linux
# on other processors): the unit tests as programs of the target, and the
# whole-program tests as programs of this machine against the target's
# program.

include(GTestQuellen.cmake)

# The whole-program tests start the program with posix_spawn and on a
# pseudo-terminal, so they are built for this machine, in a build of their
# own (tests/host in the build folder), and run the target's program through
# a script that starts it under the emulator. The comparison test runs it
# against that build's program.
include(ExternalProject)
set(hostBuild ${CMAKE_CURRENT_BINARY_DIR}/host)
list(TRANSFORM programmTests PREPEND ${hostBuild}/tests/ OUTPUT_VARIABLE hostProgrammTests)
# One build command per program: a build that regenerates its makefiles on
# the way then knows a program added since it was configured.
set(hostBauen)
foreach(programmTest IN LISTS programmTests)
  list(APPEND hostBauen COMMAND ${CMAKE_COMMAND} --build ${hostBuild} --target ${programmTest} --parallel)
endforeach()
list(POP_FRONT hostBauen)
ExternalProject_Add(programmTestsFuerHost
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${hostBuild}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DVARNOLT_WARNINGS_AS_ERRORS=${VARNOLT_WARNINGS_AS_ERRORS}
               -DVARNOLT_GLIBCXX_ASSERTIONS=${VARNOLT_GLIBCXX_ASSERTIONS}
    BUILD_COMMAND ${hostBauen}
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${hostProgrammTests}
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

# The target's renderings, for the comparison with this machine's.
set(darstellungenUnterEmulator ${CMAKE_BINARY_DIR}/darstellungen-unter-emulator)
file(GENERATE OUTPUT ${darstellungenUnterEmulator}
    CONTENT "#!/bin/sh\nexec ${emulatorAufruf} '$<TARGET_FILE:darstellungen>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The same tests as in a build for this machine (programmTests in
# CMakeLists.txt), found in their sources. The emulator's own memory counts in
# what the system reports for the program, which VARNOLT_EMULATOR tells the
# limit tests.
foreach(programmTest IN LISTS programmTests)
  add_executable(${programmTest}_host IMPORTED)
  set_target_properties(${programmTest}_host PROPERTIES
      IMPORTED_LOCATION ${hostBuild}/tests/${programmTest}
      CROSSCOMPILING_EMULATOR "")
  list(TRANSFORM ${programmTest}Quellen PREPEND ${CMAKE_CURRENT_LIST_DIR}/ OUTPUT_VARIABLE quellen)
  gtest_add_tests(TARGET ${programmTest}_host SOURCES ${quellen} TEST_LIST tests)
  set_tests_properties(${tests} PROPERTIES
      ENVIRONMENT "VARNOLT_PROGRAMM=${varnoltUnterEmulator};VARNOLT_EMULATOR=${emulatorAufruf};VARNOLT_ZIELDARSTELLUNGEN=${darstellungenUnterEmulator}"
      TIMEOUT 300)
endforeach()
