# Hardening of every program and library of the project, the set of flags
# that Debian's dpkg-buildflags gives with hardening=+all: a fault in the
# program is then hard to turn into an attack. Set here once, for every
# target; included from the top-level CMakeLists.txt.
#
# On Linux: stack canaries (-fstack-protector-strong), checked libc calls
# (_FORTIFY_SOURCE=3, in optimised builds only, as glibc needs; level 3 also
# checks the sizes known only at run time, which are those of the program's
# copies), probes of large stack frames (-fstack-clash-protection),
# control-flow protection (-fcf-protection, on x86), position independence
# (PIE) and relocations made read-only at start (-z relro -z now).
# On Windows (MinGW-w64): the stack canaries and _FORTIFY_SOURCE, both with
# GCC's libssp linked in, and an exe whose base is randomised (DYNAMIC_BASE,
# HIGH_ENTROPY_VA) and whose data is not executable (NX_COMPAT). Stack probes
# are always on there, and the processor's control-flow protection is not
# used by Windows for a program built this way.
#
# The sanitizer and fuzz builds turn it off (VARNOLT_HAERTUNG=OFF): their
# own instrumentation does the checking, and checked libc calls would hide
# faults from it.
#
# A program linked fully statically calls varnolt_statisch_pie(TARGET): it
# stays position independent, without program interpreter or shared
# libraries, where a plain -static program would lose its randomised base.

option(VARNOLT_HAERTUNG "Build with the hardening flags of Debian's release builds" ON)

function(varnolt_statisch_pie ziel)
  if(WIN32)
    message(FATAL_ERROR "varnolt_statisch_pie(${ziel}): a static PIE is an ELF program")
  endif()
  # The target must not also name -static-libstdc++ or -static-libgcc: g++
  # links such a runtime between -Bstatic and -Bdynamic, and so the C library
  # after it dynamically, into a program without interpreter that cannot
  # start. -static-pie links both runtimes statically by itself. The objects
  # are compiled position independent (-fPIE), as the static PIE needs.
  target_compile_options(${ziel} PRIVATE -fPIE)
  # A target's own link options follow the directory's -pie below on the
  # command line, and the last of the two wins.
  target_link_options(${ziel} PRIVATE -static-pie)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang reports the -pie that -static-pie overrides as unused.
    target_link_options(${ziel} PRIVATE -Wno-unused-command-line-argument)
  endif()
endfunction()

if(NOT VARNOLT_HAERTUNG)
  return()
endif()

set(optimiert "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
add_compile_options(
  -fstack-protector-strong
  -Wformat -Werror=format-security
  # A definition from the compiler's own defaults gives way to this one.
  "$<${optimiert}:-U_FORTIFY_SOURCE>"
  "$<${optimiert}:-D_FORTIFY_SOURCE=3>")

if(WIN32)
  # The flag at the link brings in libssp, where the canary's check and the
  # checked calls live; linked statically like the rest of the runtime.
  add_link_options(-fstack-protector-strong -Wl,--dynamicbase,--high-entropy-va,--nxcompat)
else()
  add_compile_options(-fstack-clash-protection -fPIE)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
    add_compile_options(-fcf-protection)
  endif()
  # The Linux cross builds link every program statically (their toolchain
  # files), so that the emulator runs them without the target's libraries; a
  # static PIE is not to be had for all of their processors.
  if(NOT CMAKE_CROSSCOMPILING)
    add_link_options(-pie)
  endif()
  add_link_options(-Wl,-z,relro,-z,now)
endif()
unset(optimiert)
