# Fails when groff finds anything to warn about in the manual page HANDBUCH,
# or when its title line names another version than VERSION. Run with -P.
cmake_minimum_required(VERSION 3.25)

find_program(groff groff)
if(NOT groff)
  message(FATAL_ERROR "groff is missing (Debian: groff-base)")
endif()
execute_process(COMMAND "${groff}" -man -ww -z "${HANDBUCH}"
    OUTPUT_VARIABLE ausgabe ERROR_VARIABLE warnungen RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnungen STREQUAL "")
  message(FATAL_ERROR "groff -man -ww -z ${HANDBUCH}: status ${status}\n${warnungen}")
endif()

file(STRINGS "${HANDBUCH}" titel REGEX "^\\.TH ")
string(REPLACE "." "\\." version "${VERSION}")
if(NOT titel MATCHES "\"varnolt ${version}\"")
  message(FATAL_ERROR "the manual page's title line does not name varnolt ${VERSION}: ${titel}")
endif()
