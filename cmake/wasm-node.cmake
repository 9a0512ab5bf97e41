# Builds for WebAssembly with Debian's Emscripten (emscripten) and runs what
# it builds, tests included, under Node.js (nodejs). A program is a .js file
# beside its .wasm, started as `node program.js`, and it works on the real
# standard streams and files of the process (NODERAWFS): typed at a terminal,
# piped, redirected or closed, as a native program does.
#
# Emscripten's ready cache of its system libraries is found by its default
# place; EM_CACHE must stay unset.

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Node.js 20 compiles a .wasm given as a file path only synchronously;
# memory grows as a long line or table needs it; main's return ends the
# process with its status, after the streams are flushed.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1")

# Debian's em++ runs its optimiser under node at the link, and node finds the
# optimiser's modules only through NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

find_program(VARNOLT_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VARNOLT_NODE})
