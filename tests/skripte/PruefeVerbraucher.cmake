# Configures, builds and runs the consumer program VERBRAUCHER in the folder
# ARBEIT, made afresh, with the generator, compiler and flags of the build
# that tests it, and the warnings WARNUNGEN of varnolt's own code (one
# string, the flags apart by spaces). ART says where the library comes from:
#   FindPackage      the package installed in PRAEFIX, found by find_package
#                    in its folder PAKETORDNER; and that package accepts the versions of its own major
#                    version up to its own, and no other. With LIBDIR set,
#                    the library is first built from the sources in QUELLEN
#                    and installed into PRAEFIX with that CMAKE_INSTALL_LIBDIR
#                    (lib/<multiarch triplet> as Debian installs it).
#   AddSubdirectory  the sources in QUELLEN, through add_subdirectory
# Run with -P.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Pruefhilfen.cmake)

file(REMOVE_RECURSE "${ARBEIT}")
file(MAKE_DIRECTORY "${ARBEIT}")
# Nothing but the named prefix or sources may supply the library. The
# consumer asks for C++14: the library's target must raise that to the C++17
# its header needs.
set(einstellungen -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE}" "-DCMAKE_CXX_COMPILER=${CXX}"
    "-DCMAKE_CXX_FLAGS=${CXXFLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKFLAGS}" "-DCMAKE_BUILD_TYPE=${KONFIGURATION}"
    "-DWARNUNGEN=${WARNUNGEN}"
    -DCMAKE_CXX_STANDARD=14 -DCMAKE_CXX_EXTENSIONS=OFF
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF)
if(ART STREQUAL "FindPackage")
  list(APPEND einstellungen "-DCMAKE_PREFIX_PATH=${PRAEFIX}")
elseif(ART STREQUAL "AddSubdirectory")
  list(APPEND einstellungen "-DEINUNDAUSGABE_QUELLEN=${QUELLEN}")
else()
  message(FATAL_ERROR "ART is FindPackage or AddSubdirectory, not '${ART}'")
endif()

function(ausfuehren)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE bericht ERROR_VARIABLE bericht RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nfailed: ${status}\n${bericht}")
  endif()
endfunction()

# The library alone, installed as a multiarch system installs it.
if(LIBDIR)
  set(bibliothek "${ARBEIT}/bibliothek")
  file(REMOVE_RECURSE "${PRAEFIX}")
  ausfuehren("${CMAKE_COMMAND}" -S "${QUELLEN}" -B "${bibliothek}" -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE}"
      "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_CXX_FLAGS=${CXXFLAGS}" "-DCMAKE_BUILD_TYPE=${KONFIGURATION}"
      "-DCMAKE_INSTALL_LIBDIR=${LIBDIR}" -DBUILD_TESTING=OFF)
  ausfuehren("${CMAKE_COMMAND}" --build "${bibliothek}" --target einUndAusgabe --parallel 2)
  ausfuehren("${CMAKE_COMMAND}" --install "${bibliothek}" --component Entwicklung --prefix "${PRAEFIX}")
endif()

set(bau "${ARBEIT}/bau")
ausfuehren("${CMAKE_COMMAND}" -S "${VERBRAUCHER}" -B "${bau}" ${einstellungen})
ausfuehren("${CMAKE_COMMAND}" --build "${bau}" --parallel 2)

# Where the library came from.
file(STRINGS "${bau}/CMakeCache.txt" gefundenIn REGEX "^einUndAusgabe_DIR:")
if(ART STREQUAL "FindPackage")
  file(REAL_PATH "${PAKETORDNER}" paketOrdner)
  if(NOT gefundenIn MATCHES "=(.*)$")
    message(FATAL_ERROR "find_package did not record where it found einUndAusgabe")
  endif()
  file(REAL_PATH "${CMAKE_MATCH_1}" gefundenIn)
  if(NOT gefundenIn STREQUAL paketOrdner)
    message(FATAL_ERROR "einUndAusgabe came from ${gefundenIn}, not from ${paketOrdner}")
  endif()
elseif(gefundenIn)
  message(FATAL_ERROR "the sources were to supply einUndAusgabe, not a package: ${gefundenIn}")
endif()

# The consumer reaches the library's public header and nothing else of the
# sources: no other header of einUndAusgabe/ or varnolt/, under whatever
# name, is in its include folders, which may be a system's (/usr/include).
get_filename_component(wurzel "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
file(GLOB_RECURSE quellkoepfe "${wurzel}/einUndAusgabe/*.hpp" "${wurzel}/varnolt/*.hpp")
if(NOT quellkoepfe)
  message(FATAL_ERROR "no headers found below ${wurzel}/einUndAusgabe and ${wurzel}/varnolt")
endif()
set(namen)
set(inhalte)
foreach(kopf IN LISTS quellkoepfe)
  get_filename_component(name "${kopf}" NAME)
  file(SHA256 "${kopf}" inhalt)
  list(APPEND namen "${name}")
  list(APPEND inhalte "${inhalt}")
endforeach()
file(STRINGS "${bau}/kopfordner.txt" kopfordner)
set(erreichbar)
foreach(ordner IN LISTS kopfordner)
  file(GLOB_RECURSE dateien LIST_DIRECTORIES false RELATIVE "${ordner}" "${ordner}/*")
  foreach(datei IN LISTS dateien)
    get_filename_component(name "${datei}" NAME)
    if(name IN_LIST namen)
      file(SHA256 "${ordner}/${datei}" inhalt)
      if(inhalt IN_LIST inhalte)
        list(APPEND erreichbar "${datei}")
      endif()
    endif()
  endforeach()
endforeach()
if(NOT erreichbar STREQUAL "einUndAusgabe/EinUndAusgabe.hpp")
  message(FATAL_ERROR "the consumer's include folders (${kopfordner}) hold of the sources ${erreichbar}, not einUndAusgabe/EinUndAusgabe.hpp alone")
endif()

# The game with the seed 7, which thinks of 88 and then 3: a stake and an
# estimate read as numbers, a tip that is no number, one in hexadecimal, the
# answers "Ja" and "nein". Then the same seed at the end of input: every tip
# is -1, and the game ends after its first round.
set(fragen "Wie heissen Sie? Ihr Einsatz in Euro: Wie viele Versuche brauchen Sie wohl? ")
set(runde "Ich denke mir eine Zahl zwischen 1 und 100")
set(tipp "Ihr Tipp: ")
string(CONCAT gewonnen "${fragen}${runde}, Anna.\n${tipp}Zu klein.\n${tipp}Zu klein.\n${tipp}Richtig!\n"
    "Nach 3 Versuchen (geschaetzt: 6.5) gewinnen Sie 2.54 Euro.\nNoch einmal? (j/n) "
    "${runde}, Anna.\n${tipp}Zu gross.\n${tipp}Richtig!\n"
    "Nach 2 Versuchen (geschaetzt: 6.5) gewinnen Sie 3.96 Euro.\nNoch einmal? (j/n) "
    "Runde  1: wahr       2.54 Euro\nRunde  2: wahr       3.96 Euro\n${notiz}")
pruefeDialog("Anna\n2.5\n6.5\n50\nx\n88\nJa\n50\n0x3\nnein\n\n" "${gewonnen}" "${bau}/zahlenraten" 7)
string(REPEAT "${tipp}Zu klein.\n" 7 danebenGeraten)
pruefeDialog(""
    "${fragen}${runde}, .\n${danebenGeraten}Es war die 88.\nNoch einmal? (j/n) Runde  1: falsch     0.00 Euro\n${notiz}"
    "${bau}/zahlenraten" 7)

if(NOT ART STREQUAL "FindPackage")
  return()
endif()

# Version requests: found only within the same major version, up to 1.0.
# Each probe enables C++, as a consumer does: without a language CMake knows
# no multiarch triplet and never looks in lib/<triplet>/cmake.
set(faelle 1.0=ja 1=ja 0.9=nein 1.1=nein 2.0=nein)
foreach(fall IN LISTS faelle)
  string(REPLACE "=" ";" fall "${fall}")
  list(GET fall 0 version)
  list(GET fall 1 erwartet)
  set(probe "${ARBEIT}/version-${version}")
  file(WRITE "${probe}/CMakeLists.txt"
      "cmake_minimum_required(VERSION 3.25)\n"
      "project(probe LANGUAGES CXX)\n"
      "find_package(einUndAusgabe ${version} CONFIG QUIET)\n"
      "if(einUndAusgabe_FOUND)\n  message(STATUS \"gefunden: \${einUndAusgabe_VERSION}\")\nendif()\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${probe}" -B "${probe}/bau" -G "${GENERATOR}"
          "-DCMAKE_MAKE_PROGRAM=${MAKE}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_PREFIX_PATH=${PRAEFIX}"
          -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
      OUTPUT_VARIABLE bericht ERROR_VARIABLE bericht RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the probe for version ${version} failed: ${status}\n${bericht}")
  endif()
  if(bericht MATCHES "gefunden: ([^\n]*)")
    set(gefunden ja)
  else()
    set(gefunden nein)
  endif()
  if(NOT gefunden STREQUAL erwartet)
    message(FATAL_ERROR "find_package(einUndAusgabe ${version}) found a package: ${gefunden}, expected: ${erwartet}\n${bericht}")
  endif()
endforeach()
