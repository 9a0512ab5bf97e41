# Fails unless the Debian copyright file COPYRIGHT (debian/copyright, which
# both .debs carry) gives the license of LICENSE: its permission notice, from
# "Permission is hereby granted" on, as the text of the one "License: Expat"
# paragraph, each line indented by a blank and each empty line a " .".
# Debian wants the whole text there, so it is kept twice; this keeps the two
# the same. Run with -P.
cmake_minimum_required(VERSION 3.25)

file(READ "${LICENSE}" lizenz)
string(FIND "${lizenz}" "Permission is hereby granted" anfang)
if(anfang EQUAL -1)
  message(FATAL_ERROR "${LICENSE} has no permission notice")
endif()
string(SUBSTRING "${lizenz}" ${anfang} -1 lizenz)
string(STRIP "${lizenz}" lizenz)
string(REPLACE "\n\n" "\n.\n" lizenz "${lizenz}")
string(REPLACE "\n" "\n " lizenz " ${lizenz}")

file(READ "${COPYRIGHT}" copyright)
if(NOT copyright MATCHES "\nLicense: Expat\n(( [^\n]*\n)+)")
  message(FATAL_ERROR "${COPYRIGHT} has no \"License: Expat\" paragraph with its text")
endif()
string(STRIP "${CMAKE_MATCH_1}" text)
string(STRIP "${lizenz}" lizenz)
if(NOT text STREQUAL lizenz)
  message(FATAL_ERROR "the license text of ${COPYRIGHT}\n[${text}]\nis not that of ${LICENSE}:\n[${lizenz}]")
endif()
