# Read by cpack for each generator in turn (CPACK_PROJECT_CONFIG_FILE): the
# .tar.gz holds the fully static program in place of the normally linked
# one; the .deb holds, beside the program and the documents, its changelog
# and its copyright file.
if(CPACK_GENERATOR STREQUAL "TGZ")
  list(TRANSFORM CPACK_INSTALL_CMAKE_PROJECTS REPLACE "^Programm$" StatischesProgramm)
elseif(CPACK_GENERATOR STREQUAL "DEB")
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_VARNOLT_BAU}" varnolt Debian /)
endif()
