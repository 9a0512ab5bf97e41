# Cross-builds for Linux on 64-bit POWER, little-endian with Debian's cross compiler
# (g++-powerpc64le-linux-gnu) and runs what it builds, tests included, under
# qemu-ppc64le-static (Debian: qemu-user-static).

set(zielTripel powerpc64le-linux-gnu)
set(zielProzessor ppc64le)
set(qemuName ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
