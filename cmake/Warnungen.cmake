# The warnings of the project's own code, set on each of its targets by
# varnolt_warnungen(<target>...): the libraries, the program, the tests,
# the fuzz targets and the benchmarks. Code of others built along
# (GoogleTest from its sources) keeps its own flags. VARNOLT_WARNUNGEN is the
# list, which the consumer test (tests/verbraucher) gets as well, so that the
# library's header is held to it in another program too. Included from the
# top-level CMakeLists.txt.

set(VARNOLT_WARNUNGEN -Wall -Wextra -Wpedantic -Wconversion -Wshadow)

function(varnolt_warnungen)
  foreach(ziel IN LISTS ARGN)
    target_compile_options(${ziel} PRIVATE ${VARNOLT_WARNUNGEN} $<$<BOOL:${VARNOLT_WARNINGS_AS_ERRORS}>:-Werror>)
  endforeach()
endfunction()
