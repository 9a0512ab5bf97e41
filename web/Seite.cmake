# Puts varnolt.html together from its template: each @NAME@ in it becomes the
# text of one file, the styles and scripts inline, so the page is one file.
# Run with cmake -P, given VORLAGE (the template), QUELLEN (the page's own
# files), MODULE (node_modules), PROGRAMM (Emscripten's varnolt.js with the
# wasm inside) and SEITE (the page to write).

function(lies name datei)
  file(READ "${datei}" text)
  # A script's text ends at the first "</script" whatever the quotes around
  # it; "<\/" means the same in every place of a script where it can occur.
  string(REPLACE "</script" "<\\/script" text "${text}")
  string(REPLACE "</style" "<\\/style" text "${text}")
  set(${name} "${text}" PARENT_SCOPE)
endfunction()

lies(UPLOT_CSS ${MODULE}/uplot/dist/uPlot.min.css)
lies(SEITE_CSS ${QUELLEN}/seite.css)
lies(UPLOT_JS ${MODULE}/uplot/dist/uPlot.iife.min.js)
lies(PROGRAMM_JS ${PROGRAMM})
lies(ZEILE_JS ${QUELLEN}/zeile.js)
lies(SEITE_JS ${QUELLEN}/seite.js)

# The page's own scripts and styles without their comment lines and
# indentation, which only their readers need: the page is downloaded whole
# before its first prompt. (A line of their code never starts inside a
# string, so a line that starts with "//" is a comment.)
foreach(name ZEILE_JS SEITE_JS)
  string(REGEX REPLACE "\n[ ]*//[^\n]*" "" ${name} "${${name}}")
  string(REGEX REPLACE "\n[ ]+" "\n" ${name} "${${name}}")
endforeach()

# Source maps are not part of the page.
foreach(name UPLOT_JS PROGRAMM_JS)
  string(REGEX REPLACE "\n//# sourceMappingURL=[^\n]*" "\n" ${name} "${${name}}")
endforeach()

set(namen UPLOT_CSS SEITE_CSS UPLOT_JS PROGRAMM_JS ZEILE_JS SEITE_JS)
file(READ "${VORLAGE}" seite)
# Every placeholder of the template is one of these; the check runs on the
# template alone, since the libraries' texts may hold anything.
set(rest "${seite}")
foreach(name IN LISTS namen)
  string(REPLACE "@${name}@" "" rest "${rest}")
endforeach()
if(rest MATCHES "@[A-Z_]+@")
  message(FATAL_ERROR "${VORLAGE}: unknown placeholder ${CMAKE_MATCH_0}")
endif()
foreach(name IN LISTS namen)
  string(REPLACE "@${name}@" "${${name}}" seite "${seite}")
endforeach()
file(WRITE "${SEITE}" "${seite}")
