# Fails unless a document's copy of the sample dialogue is what the program
# writes for it (tests/Texte.cmake), and names the first line that differs.
# Run with -P, with DATEI the document and ART what it is:
#   readme    README.md: the block after "## A sample dialogue", a terminal's
#             view: the command, each answer after its prompt, the table,
#             the notice and the Return that ends it, and the next prompt $
#   handbuch  the manual page: the block of .SH BEISPIEL, the command and the
#             output of the piped dialogue, in roff's escapes, where a line
#             shows no blank at its end
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Pruefhilfen.cmake)

file(READ "${DATEI}" text)
string(REGEX REPLACE "\n$" "" eingabe "${beispielEingabe}")
string(REPLACE "\n" ";" antworten "${eingabe}")
if(ART STREQUAL "readme")
  varnolt_zwischen(text "${text}" "\n## A sample dialogue\n\n```\n" "\n```" "${DATEI}")
  # the command, as the document gives it; then what the terminal shows
  string(REGEX MATCH "^[^\n]*\n" erwartet "${text}")
  foreach(frage IN LISTS fragen)
    list(POP_FRONT antworten antwort)
    string(APPEND erwartet "${frage}${antwort}\n")
  endforeach()
  string(APPEND erwartet "${beispielTabelle}${notiz}\n$")
elseif(ART STREQUAL "handbuch")
  varnolt_zwischen(text "${text}" "\n.SH BEISPIEL\n.EX\n" "\n.EE" "${DATEI}")
  string(REPLACE "\\-" "-" text "${text}")
  string(REPLACE "\\(aq" "'" text "${text}")
  string(REPLACE "\\e" "\\" text "${text}")
  string(REPLACE "\n" "\\n" befehl "${beispielEingabe}")
  string(REGEX REPLACE " +\n" "\n" ausgabe "${beispielAusgabe}")
  string(REGEX REPLACE "\n$" "" ausgabe "${ausgabe}")
  set(erwartet "$ printf '${befehl}' | varnolt\n${ausgabe}")
else()
  message(FATAL_ERROR "ART is readme or handbuch, not '${ART}'")
endif()

if(NOT text STREQUAL erwartet)
  string(REPLACE "\n" ";" ist "${text};")
  string(REPLACE "\n" ";" soll "${erwartet};")
  set(nummer 1)
  while(TRUE)
    list(POP_FRONT ist zeileIst)
    list(POP_FRONT soll zeileSoll)
    if(NOT zeileIst STREQUAL zeileSoll)
      break()
    endif()
    math(EXPR nummer "${nummer} + 1")
  endwhile()
  message(FATAL_ERROR "the sample dialogue in ${DATEI} is not what the program writes: its line ${nummer} of the block\n"
      "  [${zeileIst}]\nis, as the program writes it,\n  [${zeileSoll}]")
endif()
message(STATUS "${DATEI}: the sample dialogue as the program writes it")
