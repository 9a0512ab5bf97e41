# The part shared by the toolchain files for Linux on other processors,
# linux-<preset>.cmake (the configure presets that inherit "qemu"), which
# set zielTripel (the Debian cross compilers' prefix, e.g. aarch64-linux-gnu),
# zielProzessor and qemuName (as in /usr/bin/qemu-<qemuName>-static) before
# they include this file. Debian: g++-<zielTripel> and qemu-user-static.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${zielProzessor})

set(CMAKE_C_COMPILER ${zielTripel}-gcc)
set(CMAKE_CXX_COMPILER ${zielTripel}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${zielTripel})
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
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-${qemuName}-static)
