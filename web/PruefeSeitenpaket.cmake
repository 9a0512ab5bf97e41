# Unpacks the web page's package into a fresh folder and checks it as its
# user gets it: exactly the files DATEIEN (|-separated, relative to the
# folder WURZEL of the package), and the page among them, opened from disk in
# Chromium, running the sample dialogue (the browser test BeispielAusDatei,
# the script TEST run with NODE). Run with -P; ARBEIT is the folder to
# unpack into, NATIV the native program the test compares with.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../tests/skripte/Pruefhilfen.cmake)

if(NOT EXISTS "${PAKET}")
  message(FATAL_ERROR "${PAKET} is missing: cpack makes it (cmake --workflow --preset test-web)")
endif()
file(REMOVE_RECURSE "${ARBEIT}")
file(MAKE_DIRECTORY "${ARBEIT}/inhalt")
file(ARCHIVE_EXTRACT INPUT "${PAKET}" DESTINATION "${ARBEIT}/inhalt")
set(wurzel "${ARBEIT}/inhalt/${WURZEL}")
pruefeDateien("${ARBEIT}/inhalt" "${wurzel}" "${DATEIEN}" "${PAKET}")

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "VARNOLT_SEITE=${wurzel}/varnolt.html" "VARNOLT_NATIV=${NATIV}"
            "${NODE}" "${TEST}" BeispielAusDatei
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the page of ${PAKET} fails the sample dialogue: ${status}")
endif()
