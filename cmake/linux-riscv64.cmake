# Cross-builds for Linux on 64-bit RISC-V with Debian's cross compiler
# (g++-riscv64-linux-gnu) and runs what it builds, tests included, under
# qemu-riscv64-static (Debian: qemu-user-static).

set(zielTripel riscv64-linux-gnu)
set(zielProzessor riscv64)
set(qemuName riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
