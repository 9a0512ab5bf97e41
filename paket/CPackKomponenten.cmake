# Read by cpack for each generator in turn (CPACK_PROJECT_CONFIG_FILE): the
# .deb holds, beside the program and the documents, its changelog and its
# copyright file.
if(CPACK_GENERATOR STREQUAL "DEB")
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_VARNOLT_BAU}" varnolt Debian /)
endif()
