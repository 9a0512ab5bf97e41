# The tests of a cross build for Windows, run on this machine under the
# toolchain's emulator, Wine: the unit tests as Windows programs, the
# whole-program tests as a host program against the exe, and a check that the
# exe needs only the system's DLLs.

# GoogleTest, built for the target from its sources (Debian: googletest) with
# its own flags: the strict warnings are for this project's code.
set(VARNOLT_GTEST_QUELLEN /usr/src/googletest CACHE PATH "GoogleTest's sources, built for the target")
set(BUILD_GMOCK OFF CACHE BOOL "Builds the googlemock subproject")
set(INSTALL_GTEST OFF CACHE BOOL "Enable installation of googletest")
get_directory_property(eigeneOptionen COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
add_subdirectory(${VARNOLT_GTEST_QUELLEN} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${eigeneOptionen}")

# The Wine prefix, made once before any test program runs: test discovery
# runs each test program right after it is linked, and so after this.
set(winePraefixFertig ${CMAKE_BINARY_DIR}/wine-praefix.fertig)
add_custom_command(OUTPUT ${winePraefixFertig}
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
    COMMAND ${CMAKE_COMMAND} -E touch ${winePraefixFertig}
    COMMENT "Creating the Wine prefix"
    VERBATIM)
add_custom_target(winePraefix DEPENDS ${winePraefixFertig})
add_dependencies(gtest_main winePraefix)

add_test(NAME Programm.ImportsOnlySystemDlls
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAMM=$<TARGET_FILE:varnolt>
            -P ${CMAKE_CURRENT_LIST_DIR}/PruefeImporte.cmake)

# The whole-program tests, built for the host in a build of their own, run the
# exe through a script that starts it under the emulator.
include(ExternalProject)
include(GoogleTest)
set(hostBuild ${CMAKE_BINARY_DIR}/host)
ExternalProject_Add(dialogTestsFuerHost
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${hostBuild}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DVARNOLT_WARNINGS_AS_ERRORS=${VARNOLT_WARNINGS_AS_ERRORS}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${hostBuild} --target dialog_tests --parallel
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${hostBuild}/tests/dialog_tests
    INSTALL_COMMAND "")

set(emulatorWorte ${CMAKE_CROSSCOMPILING_EMULATOR})
list(TRANSFORM emulatorWorte REPLACE "'" "'\\\\''")
list(TRANSFORM emulatorWorte PREPEND "'")
list(TRANSFORM emulatorWorte APPEND "'")
list(JOIN emulatorWorte " " emulatorAufruf)
set(varnoltUnterWine ${CMAKE_BINARY_DIR}/varnolt-unter-wine)
file(GENERATE OUTPUT ${varnoltUnterWine}
    CONTENT "#!/bin/sh\nexec ${emulatorAufruf} '$<TARGET_FILE:varnolt>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

add_executable(dialog_tests_host IMPORTED)
set_target_properties(dialog_tests_host PROPERTIES
    IMPORTED_LOCATION ${hostBuild}/tests/dialog_tests
    CROSSCOMPILING_EMULATOR "")
gtest_add_tests(TARGET dialog_tests_host
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_test.cpp ${CMAKE_CURRENT_LIST_DIR}/terminal_test.cpp
    TEST_LIST dialogTests)
set_tests_properties(${dialogTests} PROPERTIES ENVIRONMENT VARNOLT_PROGRAMM=${varnoltUnterWine} TIMEOUT 300)
