# What the documents repeat of the program and the build, held to its
# source, so that a change there fails here until a person follows:
#   the sample dialogue in the README and the manual page, against what the
#   program writes (tests/Texte.cmake), naming the first line that differs
#   the steps and processors in the developer docs, against pruefen.sh's
#   tables
add_test(NAME Handbuch.ShowsTheSampleDialogue
    COMMAND ${CMAKE_COMMAND} -DART=handbuch -DDATEI=${PROJECT_SOURCE_DIR}/varnolt/varnolt.1
            -P ${skripte}/PruefeBeispiele.cmake)
add_test(NAME Readme.ShowsTheSampleDialogue
    COMMAND ${CMAKE_COMMAND} -DART=readme -DDATEI=${PROJECT_SOURCE_DIR}/README.md -P ${skripte}/PruefeBeispiele.cmake)
add_test(NAME Doku.NamesEveryStepAndProcessorOfPruefen COMMAND sh ${skripte}/schritte_in_doku.sh)
