# The same source gives the same bytes, wherever it lies and whenever it is
# built. In the release configurations, and in a distribution's build of no
# type (CMAKE_BUILD_TYPE None or empty), the compiler writes file names
# relative to the source folder (into __FILE__ and debug information; a
# Debug build keeps them whole, for the debugger), and the MinGW linker
# leaves the link time out of the exe's header: its TimeDateStamp is 0, with
# or without SOURCE_DATE_EPOCH. Included from the top-level CMakeLists.txt;
# the check is tests/skripte/reproduzierbar.sh (the step test-reproducible of
# pruefen.sh).

if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel|None)?$")
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
endif()
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
