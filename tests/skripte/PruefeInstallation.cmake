# Installs the build BAU into the prefix PRAEFIX, made afresh, and fails
# unless it holds exactly the files DATEIEN (|-separated) and the installed
# program PROGRAMM runs the sample dialogue. Run with -P.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Pruefhilfen.cmake)

file(REMOVE_RECURSE "${PRAEFIX}")
file(MAKE_DIRECTORY "${ARBEIT}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BAU}" --prefix "${PRAEFIX}"
    OUTPUT_VARIABLE bericht ERROR_VARIABLE bericht RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BAU} failed: ${status}\n${bericht}")
endif()

pruefeDateien("${PRAEFIX}" "${PRAEFIX}" "${DATEIEN}" "the install")

pruefeDialog("${beispielEingabe}" "${beispielAusgabe}" "${PRAEFIX}/${PROGRAMM}")
