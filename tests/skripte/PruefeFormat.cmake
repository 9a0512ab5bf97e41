# The layout of the C++ and C sources below QUELLEN (einUndAusgabe/, varnolt/,
# tests/, bench/ and web/), as .clang-format gives it. Run with -P; CLANG_FORMAT
# names clang-format-14, found on the path when it is not given.
#
# It checks each source with `--dry-run -Werror`, names every file it checks,
# and fails when clang-format would change any, with the changes shown; with
# QUELLE (a path relative to QUELLEN) that one source alone.
cmake_minimum_required(VERSION 3.25)

if(NOT CLANG_FORMAT)
  find_program(CLANG_FORMAT clang-format-14)
  if(NOT CLANG_FORMAT)
    message(FATAL_ERROR "clang-format-14 is missing (Debian: clang-format-14)")
  endif()
endif()
if(NOT QUELLEN)
  get_filename_component(QUELLEN "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Formatquellen.cmake)
varnolt_formatquellen(quellen "${QUELLEN}")
if(QUELLE)
  set(quellen "${QUELLE}")
endif()
if(NOT quellen)
  message(FATAL_ERROR "no sources found below ${QUELLEN}")
endif()

set(abweichend)
foreach(quelle IN LISTS quellen)
  execute_process(COMMAND "${CLANG_FORMAT}" --dry-run -Werror --style=file "${quelle}"
      WORKING_DIRECTORY "${QUELLEN}" RESULT_VARIABLE status ERROR_VARIABLE meldung)
  if(status EQUAL 0)
    message(STATUS "checked   ${quelle}")
  else()
    message(STATUS "differs   ${quelle}")
    list(APPEND abweichend "${quelle}")
    string(APPEND meldungen "${meldung}")
  endif()
endforeach()
if(abweichend)
  list(JOIN abweichend "\n  " abweichend)
  message(FATAL_ERROR "clang-format-14 would change\n  ${abweichend}\n${meldungen}"
      "Format them with: ${CLANG_FORMAT} -i FILE")
endif()
