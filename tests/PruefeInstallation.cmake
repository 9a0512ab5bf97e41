# Installs the build BAU into the prefix PRAEFIX, made afresh, and fails
# unless it holds exactly the files DATEIEN (|-separated) and the installed
# program PROGRAMM runs the sample dialogue. Run with -P.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Texte.cmake)

file(REMOVE_RECURSE "${PRAEFIX}")
file(MAKE_DIRECTORY "${ARBEIT}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BAU}" --prefix "${PRAEFIX}"
    OUTPUT_VARIABLE bericht ERROR_VARIABLE bericht RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BAU} failed: ${status}\n${bericht}")
endif()

file(GLOB_RECURSE gefunden LIST_DIRECTORIES false RELATIVE "${PRAEFIX}" "${PRAEFIX}/*")
string(REPLACE "|" ";" erwartet "${DATEIEN}")
list(SORT gefunden)
list(SORT erwartet)
if(NOT gefunden STREQUAL erwartet)
  message(FATAL_ERROR "the install holds\n  ${gefunden}\nand not\n  ${erwartet}")
endif()

pruefeDialog("${beispielEingabe}" "${beispielAusgabe}" "${PRAEFIX}/${PROGRAMM}")
