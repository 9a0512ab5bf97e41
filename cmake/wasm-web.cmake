# Builds for WebAssembly in a web page: Emscripten as for Node.js
# (wasm-node.cmake), but without the link flags for running under node. The
# project then builds the program as the web page varnolt.html, whose program
# names its own link flags (web/CMakeLists.txt): it runs in the browser, on
# the page's input and output, not on the process's streams.
include(${CMAKE_CURRENT_LIST_DIR}/wasm-node.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT "")
set(VARNOLT_IM_BROWSER ON)
