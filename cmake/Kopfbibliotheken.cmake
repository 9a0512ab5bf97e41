# Header-only libraries for a target's own sources, taken from a folder of
# the build tree (kopfbibliotheken/) that holds one link per library to its
# headers. A cross compiler whose sysroot lacks the library (MinGW,
# Emscripten) thus finds it in the build machine's /usr/include without
# seeing that folder's other headers, which belong to the build machine's C
# library.

# varnolt_kopfbibliothek(<target> <folder> <header> <Debian package>)
# Finds <folder>/<header> (for example fast_float/fast_float.h) and puts its
# folder on <target>'s private include path as a system folder, so that its
# warnings stay out of this project's strict ones.
function(varnolt_kopfbibliothek ziel ordner kopf paket)
  string(MAKE_C_IDENTIFIER "VARNOLT_${ordner}_ORDNER" variable)
  string(TOUPPER "${variable}" variable)
  find_path(${variable} ${kopf}
      PATHS /usr/include /usr/local/include
      NO_CMAKE_FIND_ROOT_PATH
      DOC "Folder that holds ${kopf}")
  if(NOT ${variable})
    message(FATAL_ERROR "${kopf} is missing (Debian: apt-get install ${paket}); or set ${variable} to the folder that holds it")
  endif()
  set(verweise ${CMAKE_BINARY_DIR}/kopfbibliotheken)
  file(MAKE_DIRECTORY ${verweise})
  file(CREATE_LINK ${${variable}}/${ordner} ${verweise}/${ordner} SYMBOLIC)
  target_include_directories(${ziel} SYSTEM PRIVATE ${verweise})
endfunction()
