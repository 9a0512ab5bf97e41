# The texts the program writes, as the tests expect them, read from the
# program's own code so that they are written in one place: the three
# prompts from varnolt/main.cpp, the refusal from varnolt/Tilgungsplan.hpp,
# the closing notice from Schliessen() in einUndAusgabe/src/EinUndAusgabe.cpp.
# Beside them the one thing the code does not hold, the sample dialogue's
# table, which the tests hold the program to. Included by the build and by
# the scripts run with -P (also the Debian package's autopkgtest), it sets
#   fragen            the prompts, a list
#   ablehnung         the refusal
#   notiz             the closing notice; notizTeile its writes, a list
#   beispielEingabe   the sample dialogue's input
#   beispielTabelle   its table
#   beispielAusgabe   what the program writes for it
# varnolt_texte_schreiben(<file>) writes them for the C++ tests (a file
# ending in .hpp) or for the page's tests (one ending in .json).
get_filename_component(texteQuellen "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# The C string literals in TEXT, in order, with their escapes \n, \" and \\
# (the only ones the texts use) resolved. Fails on any other escape.
function(varnolt_literale ergebnis text)
  string(REGEX MATCHALL "\"([^\"\\\\]|\\\\.)*\"" literale "${text}")
  string(ASCII 1 platzhalter)
  set(werte)
  foreach(literal IN LISTS literale)
    string(REGEX REPLACE "^\"(.*)\"$" "\\1" wert "${literal}")
    string(REPLACE "\\\\" "${platzhalter}" wert "${wert}")
    string(REPLACE "\\n" "\n" wert "${wert}")
    string(REPLACE "\\\"" "\"" wert "${wert}")
    if(wert MATCHES "\\\\")
      message(FATAL_ERROR "an escape other than \\n, \\\" and \\\\ in ${literal}")
    endif()
    string(REPLACE "${platzhalter}" "\\" wert "${wert}")
    list(APPEND werte "${wert}")
  endforeach()
  set(${ergebnis} "${werte}" PARENT_SCOPE)
endfunction()

# The part of TEXT between the first ANFANG and the first ENDE after it
# (plain texts); fails when there is none, naming WAS.
function(varnolt_zwischen ergebnis text anfang ende was)
  string(FIND "${text}" "${anfang}" ab)
  if(ab EQUAL -1)
    message(FATAL_ERROR "${was}: no \"${anfang}\"")
  endif()
  string(LENGTH "${anfang}" laenge)
  math(EXPR ab "${ab} + ${laenge}")
  string(SUBSTRING "${text}" ${ab} -1 text)
  string(FIND "${text}" "${ende}" bis)
  if(bis EQUAL -1)
    message(FATAL_ERROR "${was}: no \"${ende}\" after \"${anfang}\"")
  endif()
  string(SUBSTRING "${text}" 0 ${bis} text)
  set(${ergebnis} "${text}" PARENT_SCOPE)
endfunction()

# The same of the program's source QUELLE, which holds WAS.
function(varnolt_ausschnitt ergebnis quelle anfang ende was)
  file(READ "${texteQuellen}/${quelle}" text)
  varnolt_zwischen(text "${text}" "${anfang}" "${ende}" "${quelle}, ${was}")
  set(${ergebnis} "${text}" PARENT_SCOPE)
endfunction()

# The prompts: what varnolt() writes through io.Ausgeben, in order.
varnolt_ausschnitt(text varnolt/main.cpp "\nvoid varnolt()\n" "\n}\n" "the dialogue varnolt()")
string(REGEX MATCHALL "io\\.Ausgeben\\(\"([^\"\\\\]|\\\\.)*\"\\)" aufrufe "${text}")
varnolt_literale(fragen "${aufrufe}")
varnolt_ausschnitt(text varnolt/Tilgungsplan.hpp "std::string_view ablehnung = " ";" "the refusal")
varnolt_literale(ablehnung "${text}")
varnolt_ausschnitt(text einUndAusgabe/src/EinUndAusgabe.cpp "\nvoid EinUndAusgabe::Schliessen() const\n" "\n}\n"
    "the closing notice Schliessen()")
string(REGEX MATCHALL "Ausgeben\\(\"([^\"\\\\]|\\\\.)*\"\\)" aufrufe "${text}")
varnolt_literale(notizTeile "${aufrufe}")
list(LENGTH fragen anzahl)
if(NOT anzahl EQUAL 3 OR NOT ablehnung OR NOT notizTeile)
  message(FATAL_ERROR "the program's texts not found: prompts [${fragen}], refusal [${ablehnung}], notice [${notizTeile}]")
endif()
string(JOIN "" notiz ${notizTeile})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${texteQuellen}/varnolt/main.cpp ${texteQuellen}/varnolt/Tilgungsplan.hpp
    ${texteQuellen}/einUndAusgabe/src/EinUndAusgabe.cpp)

# The sample dialogue: 100, 10 and 30, and Return for the notice.
set(beispielEingabe "100\n10\n30\n\n")
set(beispielTabelle
    "1.Jahr Restkredit: 80.000000, gezahlte Zinsen: 10.000000\n"
    "2.Jahr Restkredit: 58.000000, gezahlte Zinsen: 18.000000\n"
    "3.Jahr Restkredit: 33.800000, gezahlte Zinsen: 23.800000\n"
    "4.Jahr Restkredit: 7.180000, gezahlte Zinsen: 27.180000\n"
    "5.Jahr Restkredit: -22.102000, gezahlte Zinsen: 27.898000\n")
string(JOIN "" beispielTabelle ${beispielTabelle})
string(JOIN "" beispielAusgabe ${fragen} "${beispielTabelle}" "${notiz}")

function(varnolt_texte_schreiben datei)
  # As C++ string literals, and as JSON strings.
  function(alsLiterale ergebnis)
    set(literale)
    foreach(wert IN LISTS ARGN)
      string(REPLACE "\\" "\\\\" wert "${wert}")
      string(REPLACE "\"" "\\\"" wert "${wert}")
      string(REPLACE "\n" "\\n" wert "${wert}")
      list(APPEND literale "\"${wert}\"")
    endforeach()
    list(JOIN literale ", " literale)
    set(${ergebnis} "${literale}" PARENT_SCOPE)
  endfunction()
  list(LENGTH fragen anzahl)
  alsLiterale(liste ${fragen})
  string(CONCAT kopf "// The program's texts, as the tests expect them: made by tests/Texte.cmake\n"
      "// from the program's code. Do not edit.\n#pragma once\n\n#include <array>\n#include <string>\n\n"
      "namespace texte {\n\n"
      "// the prompts one by one, and as the program writes them one after the other\n"
      "inline const std::array<std::string, ${anzahl}> fragenListe = {${liste}};\n"
      "inline const std::string fragen = fragenListe[0] + fragenListe[1] + fragenListe[2];\n")
  string(CONCAT json "{\n  \"fragen\": [${liste}]")
  foreach(name ablehnung notiz beispielEingabe beispielTabelle beispielAusgabe)
    alsLiterale(literal "${${name}}")
    string(APPEND kopf "inline const std::string ${name} = ${literal};\n")
    string(APPEND json ",\n  \"${name}\": ${literal}")
  endforeach()
  string(APPEND kopf "\n}  // namespace texte\n")
  string(APPEND json "\n}\n")
  if(datei MATCHES "\\.json$")
    file(CONFIGURE OUTPUT ${datei} CONTENT "${json}" @ONLY)
  else()
    file(CONFIGURE OUTPUT ${datei} CONTENT "${kopf}" @ONLY)
  endif()
endfunction()
