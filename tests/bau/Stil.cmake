# The sources' layout and their static analysis, in one build only (option
# VARNOLT_STIL, on in the preset "ci"): the sources are the same in every
# other build. Each test names the files it checks.
#   Format.<source>            each C++ and C source against .clang-format
#   Tidy.<source>              each source of the library and the program
#                              through clang-tidy-14 with .clang-tidy, as the
#                              build compiles it (compile_commands.json)
find_program(VARNOLT_CLANG_FORMAT clang-format-14)
set(pruefeFormat ${skripte}/PruefeFormat.cmake)
include(${skripte}/Formatquellen.cmake)
varnolt_formatquellen(formatQuellen ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS)
foreach(quelle IN LISTS formatQuellen)
  add_test(NAME Format.${quelle}
      COMMAND ${CMAKE_COMMAND} -DQUELLEN=${PROJECT_SOURCE_DIR} -DQUELLE=${quelle}
              -DCLANG_FORMAT=${VARNOLT_CLANG_FORMAT} -P ${pruefeFormat})
endforeach()

if(NOT CMAKE_EXPORT_COMPILE_COMMANDS)
  message(FATAL_ERROR "VARNOLT_STIL needs CMAKE_EXPORT_COMPILE_COMMANDS=ON: clang-tidy reads how each source is compiled")
endif()
find_program(VARNOLT_CLANG_TIDY clang-tidy-14)
if(NOT VARNOLT_CLANG_TIDY)
  # every Tidy test then fails with this message
  set(VARNOLT_CLANG_TIDY sh -c "echo 'clang-tidy-14 is missing (Debian: clang-tidy-14)' >&2; exit 1" sh)
endif()
foreach(ziel einUndAusgabe tilgungsplan varnolt)
  get_target_property(ordner ${ziel} SOURCE_DIR)
  get_target_property(quellen ${ziel} SOURCES)
  foreach(quelle IN LISTS quellen)
    get_filename_component(quelle ${quelle} ABSOLUTE BASE_DIR ${ordner})
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${quelle})
    add_test(NAME Tidy.${name} COMMAND ${VARNOLT_CLANG_TIDY} -p ${PROJECT_BINARY_DIR} --quiet ${quelle})
    set_tests_properties(Tidy.${name} PROPERTIES TIMEOUT 300)
  endforeach()
endforeach()
