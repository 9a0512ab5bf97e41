# Cross-builds for Linux on IBM Z (s390x, big-endian) with Debian's cross compiler
# (g++-s390x-linux-gnu) and runs what it builds, tests included, under
# qemu-s390x-static (Debian: qemu-user-static).

set(zielTripel s390x-linux-gnu)
set(zielProzessor s390x)
set(qemuName s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
