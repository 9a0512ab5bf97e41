# Line and branch coverage of the library and the program (einUndAusgabe/,
# varnolt/) over the whole suite, with gcovr (option VARNOLT_ABDECKUNG, the
# workflow "coverage"). The figure informs and does not gate: the report test
# fails only when gcovr itself fails.
#
# Every build of it first clears the counts of the last run, so that the
# report shows the tests run since; the report is the test
# Abdeckung.Bericht (label Abdeckung), run after all others, and writes
# abdeckung/index.html into the build folder.
find_program(VARNOLT_GCOVR gcovr)
if(NOT VARNOLT_GCOVR)
  message(FATAL_ERROR "VARNOLT_ABDECKUNG needs gcovr (Debian: gcovr)")
endif()
if(NOT CMAKE_CXX_FLAGS MATCHES "--coverage")
  message(FATAL_ERROR "VARNOLT_ABDECKUNG needs a build with --coverage in CMAKE_CXX_FLAGS (preset coverage)")
endif()

add_custom_target(abdeckungLeeren ALL
    COMMAND ${CMAKE_COMMAND} -DORDNER=${PROJECT_BINARY_DIR} -P ${skripte}/LeereAbdeckung.cmake
    COMMENT "Clearing the coverage counts of the last run"
    VERBATIM)

set(bericht ${PROJECT_BINARY_DIR}/abdeckung)
file(MAKE_DIRECTORY ${bericht})
add_test(NAME Abdeckung.Bericht
    COMMAND ${VARNOLT_GCOVR} --root ${PROJECT_SOURCE_DIR}
            --filter ${PROJECT_SOURCE_DIR}/einUndAusgabe/ --filter ${PROJECT_SOURCE_DIR}/varnolt/
            --exclude-throw-branches
            --html-details ${bericht}/index.html --txt - --print-summary
            ${PROJECT_BINARY_DIR})
set_tests_properties(Abdeckung.Bericht PROPERTIES LABELS Abdeckung TIMEOUT 300)
