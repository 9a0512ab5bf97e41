# Registers the browser tests with CTest as the runner itself lists them
# (lauf.mjs, `node TESTDATEI --liste [webkit]`), not as their text reads:
# writes ZIEL, a file of add_test() lines that CTest includes, one test per
# name and engine, Seite.NAME.chromium, Seite.NAME.firefox, and
# Seite.NAME.webkit for those with a form for WebKit. Run with -P at build
# time, when the test files and their npm packages are in place; NODE runs
# TESTDATEI, SEITE and NATIV are the page and the native program it compares
# with, AUSGABE the folder for the screenshots of the docs (from Chromium,
# and the forced colours' one from either engine).
cmake_minimum_required(VERSION 3.25)

function(liste engine ergebnis)
  execute_process(COMMAND ${NODE} ${TESTDATEI} --liste ${engine}
      OUTPUT_VARIABLE namen RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR namen STREQUAL "")
    message(FATAL_ERROR "${TESTDATEI} --liste ${engine} lists no tests (${status})")
  endif()
  string(REPLACE "\n" ";" namen "${namen}")
  set(${ergebnis} ${namen} PARENT_SCOPE)
endfunction()

liste(chromium alle)
liste(webkit mitWebKit)
set(text "")
foreach(engine IN ITEMS chromium firefox webkit)
  set(namen ${alle})
  if(engine STREQUAL "webkit")
    set(namen ${mitWebKit})
  endif()
  foreach(test IN LISTS namen)
    set(umgebung "VARNOLT_SEITE=${SEITE};VARNOLT_NATIV=${NATIV}")
    if(engine STREQUAL "chromium" OR (engine STREQUAL "firefox" AND test STREQUAL "Kontrast"))
      string(APPEND umgebung ";VARNOLT_AUSGABE=${AUSGABE}")
    endif()
    string(APPEND text
        "add_test([=[Seite.${test}.${engine}]=] [=[${NODE}]=] [=[${TESTDATEI}]=] [=[${test}]=] ${engine})\n"
        "set_tests_properties([=[Seite.${test}.${engine}]=] PROPERTIES ENVIRONMENT [=[${umgebung}]=]"
        " SKIP_RETURN_CODE 77 TIMEOUT 300)\n")
  endforeach()
endforeach()
file(WRITE "${ZIEL}" "${text}")
