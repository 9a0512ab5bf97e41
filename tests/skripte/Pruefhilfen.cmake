# What the test scripts run with -P share: the program's texts, as the
# tests expect them (tests/Texte.cmake), and two checks.
include(${CMAKE_CURRENT_LIST_DIR}/../Texte.cmake)

# pruefeDialog(EINGABE ERWARTET BEFEHL...)
# Pipes EINGABE into the command and fails unless it writes exactly ERWARTET
# to standard output and exits with status 0. The input is kept in the folder
# ARBEIT while the command runs.
function(pruefeDialog eingabe erwartet)
  set(datei "${ARBEIT}/eingabe")
  file(WRITE "${datei}" "${eingabe}")
  execute_process(
      COMMAND "${CMAKE_COMMAND}" -E cat "${datei}"
      COMMAND ${ARGN}
      OUTPUT_VARIABLE ausgabe
      RESULTS_VARIABLE status)
  file(REMOVE "${datei}")
  if(NOT status STREQUAL "0;0")
    message(FATAL_ERROR "${ARGN}: exit status ${status} (feeder;program)")
  endif()
  if(NOT ausgabe STREQUAL erwartet)
    message(FATAL_ERROR "${ARGN} wrote\n[${ausgabe}]\nand not\n[${erwartet}]")
  endif()
endfunction()

# pruefeDateien(ORDNER BEZUG DATEIEN WAS)
# Fails unless the files below ORDNER, named relative to the folder BEZUG,
# are exactly DATEIEN (|-separated); WAS names ORDNER in the message.
function(pruefeDateien ordner bezug dateien was)
  file(GLOB_RECURSE gefunden LIST_DIRECTORIES false RELATIVE "${bezug}" "${ordner}/*")
  string(REPLACE "|" ";" erwartet "${dateien}")
  list(SORT gefunden)
  list(SORT erwartet)
  if(NOT gefunden STREQUAL erwartet)
    message(FATAL_ERROR "${was} holds\n  ${gefunden}\nand not\n  ${erwartet}")
  endif()
endfunction()
