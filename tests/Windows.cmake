# What only a build for Windows needs besides the tests of every cross build
# (Querbau.cmake): a Wine prefix of its own, and a check that the exe needs
# only the system's DLLs.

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
            -P ${skripte}/PruefeImporte.cmake)
