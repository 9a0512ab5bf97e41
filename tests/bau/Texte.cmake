# The program's fixed texts, for the test scripts run with -P (the C++ tests
# have theirs in tests/programm/Prozess.hpp), and the sample dialogue of
# README.md.
set(notiz
    "\nDamit sich dieses Fenster nicht sofort schliesst"
    "\nmuss anders als bei Ihrem Java-Programm die "
    "\n<Return>-Taste zum Beenden und Schliessen des Fensters"
    "\ngedrueckt werden.\n")
string(JOIN "" notiz ${notiz})

set(beispielEingabe "100\n10\n30\n\n")
set(beispielAusgabe
    "Kreditsumme: Zinssatz: Tilgung: "
    "1.Jahr Restkredit: 80.000000, gezahlte Zinsen: 10.000000\n"
    "2.Jahr Restkredit: 58.000000, gezahlte Zinsen: 18.000000\n"
    "3.Jahr Restkredit: 33.800000, gezahlte Zinsen: 23.800000\n"
    "4.Jahr Restkredit: 7.180000, gezahlte Zinsen: 27.180000\n"
    "5.Jahr Restkredit: -22.102000, gezahlte Zinsen: 27.898000\n"
    "${notiz}")
string(JOIN "" beispielAusgabe ${beispielAusgabe})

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
