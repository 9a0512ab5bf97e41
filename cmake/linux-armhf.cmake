# Cross-builds for Linux on 32-bit Arm with hardware floating point (Debian's
# armhf: ARMv7, VFPv3-D16, the Raspberry Pi's) with Debian's cross compiler
# (g++-arm-linux-gnueabihf) and runs what it builds, tests included, under
# qemu-arm-static (Debian: qemu-user-static). The processor is named as
# Linux names it there (uname -m).

set(zielTripel arm-linux-gnueabihf)
set(zielProzessor armv7l)
set(qemuName arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
