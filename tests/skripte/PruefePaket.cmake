# Unpacks a release package into a fresh folder and checks it as its user
# gets it: exactly the files DATEIEN (|-separated, relative to the folder
# WURZEL of the package), and the program PROGRAMM among them running the
# sample dialogue byte for byte, under EMULATOR (|-separated) when given.
# A .deb is unpacked with DPKG_DEB. Whether its program is hardened, and the
# archive's a static PIE, is the hardening check's (haertung.sh). Run with
# -P; ARBEIT is the folder to unpack into.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Pruefhilfen.cmake)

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
string(REPLACE "|" ";" emulator "${EMULATOR}")
pruefeDialog("${beispielEingabe}" "${beispielAusgabe}" ${emulator} "${programm}")
