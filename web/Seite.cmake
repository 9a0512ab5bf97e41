# Puts varnolt.html together from its template: each @NAME@ in it becomes the
# text of one file, the styles and scripts inline, so the page is one file.
# Run with cmake -P, given VORLAGE (the template), QUELLEN (the page's own
# files), MODULE (node_modules), PROGRAMM (Emscripten's varnolt.js with the
# wasm inside), NODE (node, which runs esbuild) and SEITE (the page to write).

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

# The page's own code: esbuild bundles the entry module seite.js and the
# modules it imports into one script, run as one function, minified (no
# comments, short local names), the same bytes for the same files.
execute_process(
    COMMAND ${NODE} ${MODULE}/esbuild/bin/esbuild ${QUELLEN}/seite.js --bundle --format=iife --minify
            --target=es2020 --charset=utf8 --legal-comments=inline --log-level=warning
    WORKING_DIRECTORY ${QUELLEN}
    OUTPUT_VARIABLE SEITE_JS
    RESULT_VARIABLE gebuendelt)
if(NOT gebuendelt EQUAL 0)
  message(FATAL_ERROR "esbuild could not bundle ${QUELLEN}/seite.js")
endif()
string(REPLACE "</script" "<\\/script" SEITE_JS "${SEITE_JS}")

# Source maps are not part of the page.
foreach(name UPLOT_JS PROGRAMM_JS)
  string(REGEX REPLACE "\n//# sourceMappingURL=[^\n]*" "\n" ${name} "${${name}}")
endforeach()

set(namen UPLOT_CSS SEITE_CSS UPLOT_JS PROGRAMM_JS SEITE_JS)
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
