# Cross-builds for Linux on 32-bit x86 with Debian's cross compiler
# (g++-i686-linux-gnu) and runs what it builds, tests included, under
# qemu-i386-static (Debian: qemu-user-static).

set(zielTripel i686-linux-gnu)
set(zielProzessor i686)
set(qemuName i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)

# Double arithmetic in SSE2, rounded to double after every operation as on
# the other processors. The compiler's default, the x87 unit, keeps
# intermediate results in 80 bits, so a balance could round twice and print
# other digits; the schedule's code refuses to compile that way. The program
# so needs a processor with SSE2 (Pentium 4 or later).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
