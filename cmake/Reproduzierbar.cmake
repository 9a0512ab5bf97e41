# The same source gives the same bytes, wherever it lies and whenever it is
# built. In the release configurations the compiler writes file names
# relative to the source folder (into __FILE__ and debug information; a
# Debug build keeps them whole, for the debugger), and the MinGW linker
# leaves the link time out of the exe's header: its TimeDateStamp is 0, with
# or without SOURCE_DATE_EPOCH. Included from the top-level CMakeLists.txt;
# the check is tests/reproduzierbar.sh.

add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>")
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# The test that builds the commit twice and compares (preset "reproducible").
option(VARNOLT_REPRODUZIERBAR "Add the test that builds the commit twice and compares the results' bytes" OFF)
if(VARNOLT_REPRODUZIERBAR)
  enable_testing()
  add_test(NAME Freigabe.BuildsSameBytesTwice COMMAND sh ${PROJECT_SOURCE_DIR}/tests/reproduzierbar.sh)
  set_tests_properties(Freigabe.BuildsSameBytesTwice PROPERTIES TIMEOUT 1800)
endif()
