# Cross-builds for Linux on 64-bit Arm with Debian's cross compiler
# (g++-aarch64-linux-gnu) and runs what it builds, tests included, under
# qemu-aarch64-static (Debian: qemu-user-static).

set(zielTripel aarch64-linux-gnu)
set(zielProzessor aarch64)
set(qemuName aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
