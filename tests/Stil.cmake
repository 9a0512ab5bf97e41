# The sources' layout and their static analysis, in one build only (option
# VARNOLT_STIL, on in the preset "ci"): the sources are the same in every
# other build. Each test names the files it checks.
#   Format.MatchesClangFormat  every C++ and C source against .clang-format
#   Tidy.<source>              each source of the library and the program
#                              through clang-tidy-14 with .clang-tidy, as the
#                              build compiles it (compile_commands.json)
find_program(VARNOLT_CLANG_FORMAT clang-format-14)
add_test(NAME Format.MatchesClangFormat
    COMMAND ${CMAKE_COMMAND} -DQUELLEN=${PROJECT_SOURCE_DIR} -DCLANG_FORMAT=${VARNOLT_CLANG_FORMAT}
            -P ${CMAKE_CURRENT_LIST_DIR}/PruefeFormat.cmake)

if(NOT CMAKE_EXPORT_COMPILE_COMMANDS)
  message(FATAL_ERROR "VARNOLT_STIL needs CMAKE_EXPORT_COMPILE_COMMANDS=ON: clang-tidy reads how each source is compiled")
endif()
find_program(VARNOLT_CLANG_TIDY clang-tidy-14)
if(NOT VARNOLT_CLANG_TIDY)
  set(VARNOLT_CLANG_TIDY ${CMAKE_COMMAND} -E echo "clang-tidy-14 is missing (Debian: clang-tidy-14)" COMMAND false)
endif()
foreach(ziel einUndAusgabe tilgungsplan befehlszeile varnolt)
  get_target_property(ordner ${ziel} SOURCE_DIR)
  get_target_property(quellen ${ziel} SOURCES)
  foreach(quelle IN LISTS quellen)
    get_filename_component(quelle ${quelle} ABSOLUTE BASE_DIR ${ordner})
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${quelle})
    add_test(NAME Tidy.${name} COMMAND ${VARNOLT_CLANG_TIDY} -p ${PROJECT_BINARY_DIR} --quiet ${quelle})
    set_tests_properties(Tidy.${name} PROPERTIES TIMEOUT 300)
  endforeach()
endforeach()
