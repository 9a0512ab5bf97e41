# Unpacks a release package into a fresh folder and checks it as its user
# gets it: exactly the files DATEIEN (|-separated, relative to the folder
# WURZEL of the package), and the program PROGRAMM among them running the
# sample dialogue byte for byte, under EMULATOR (|-separated) when given.
# With READELF, the program must be a static PIE: position-independent, no
# program interpreter and no shared library to load. A .deb is unpacked with
# DPKG_DEB. Run with -P; ARBEIT is the folder to unpack into.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Texte.cmake)

if(NOT EXISTS "${PAKET}")
  message(FATAL_ERROR "${PAKET} is missing: cpack makes it (cmake --workflow --preset package or package-windows)")
endif()
file(REMOVE_RECURSE "${ARBEIT}")
file(MAKE_DIRECTORY "${ARBEIT}/inhalt")
if(PAKET MATCHES "\\.deb$")
  execute_process(COMMAND "${DPKG_DEB}" -x "${PAKET}" "${ARBEIT}/inhalt" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${DPKG_DEB} -x ${PAKET} failed: ${status}")
  endif()
else()
  file(ARCHIVE_EXTRACT INPUT "${PAKET}" DESTINATION "${ARBEIT}/inhalt")
endif()
set(wurzel "${ARBEIT}/inhalt")
if(WURZEL)
  string(APPEND wurzel "/${WURZEL}")
endif()

pruefeDateien("${ARBEIT}/inhalt" "${wurzel}" "${DATEIEN}" "${PAKET}")

set(programm "${wurzel}/${PROGRAMM}")
if(READELF)
  execute_process(COMMAND "${READELF}" -hldW "${programm}" OUTPUT_VARIABLE kopf RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READELF} -hldW ${programm} failed: ${status}")
  endif()
  if(NOT kopf MATCHES "Type: +DYN ")
    message(FATAL_ERROR "${PROGRAMM} is not position-independent:\n${kopf}")
  endif()
  if(kopf MATCHES "INTERP|program interpreter")
    message(FATAL_ERROR "${PROGRAMM} has a program interpreter:\n${kopf}")
  endif()
  if(kopf MATCHES "\\(NEEDED\\)")
    message(FATAL_ERROR "${PROGRAMM} needs shared libraries:\n${kopf}")
  endif()
endif()

string(REPLACE "|" ";" emulator "${EMULATOR}")
pruefeDialog("${beispielEingabe}" "${beispielAusgabe}" ${emulator} "${programm}")
