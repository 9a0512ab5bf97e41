# Cross-builds for Linux on another processor with Debian's cross compiler
# (g++-<triplet>) and runs what it builds, tests included, under qemu-user
# (Debian: qemu-user-static). The processor is a row of the table in
# pruefen.sh, whose step test-<processor> hands it to the configure preset
# "quer" as these four settings:
#   VARNOLT_ZIEL            the row's name, also the build folder's
#   VARNOLT_ZIEL_TRIPEL     the cross compilers' prefix, e.g. aarch64-linux-gnu
#   VARNOLT_ZIEL_PROZESSOR  the processor as Linux names it (uname -m)
#   VARNOLT_ZIEL_QEMU       the emulator's name, /usr/bin/qemu-<name>-static
foreach(einstellung VARNOLT_ZIEL VARNOLT_ZIEL_TRIPEL VARNOLT_ZIEL_PROZESSOR VARNOLT_ZIEL_QEMU)
  if(NOT ${einstellung})
    message(FATAL_ERROR "${einstellung} is not set: a cross build is a row of pruefen.sh, run as `sh pruefen.sh test-<processor>`")
  endif()
endforeach()
# try_compile's projects read this file too, and need the settings as well.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VARNOLT_ZIEL VARNOLT_ZIEL_TRIPEL VARNOLT_ZIEL_PROZESSOR VARNOLT_ZIEL_QEMU)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${VARNOLT_ZIEL_PROZESSOR})

set(CMAKE_C_COMPILER ${VARNOLT_ZIEL_TRIPEL}-gcc)
set(CMAKE_CXX_COMPILER ${VARNOLT_ZIEL_TRIPEL}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${VARNOLT_ZIEL_TRIPEL})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Linked statically, a program needs neither the target's C library nor its
# loader on this machine, and the emulator needs no path to them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# The user-mode emulator runs the target's programs, tests included, as
# processes of this machine. It is named here, since the system may have no
# handler registered that starts it for the target's executables by itself.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-${VARNOLT_ZIEL_QEMU}-static)

# On 32-bit x86, double arithmetic in SSE2, rounded to double after every
# operation as on the other processors. The compiler's default, the x87
# unit, keeps intermediate results in 80 bits, so a balance could round
# twice and print other digits; the schedule's code refuses to compile that
# way. The program so needs a processor with SSE2 (Pentium 4 or later).
if(VARNOLT_ZIEL_PROZESSOR MATCHES "^i[3-6]86$")
  set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
  set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
endif()
