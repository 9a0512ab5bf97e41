# Hardening of every program and library of the build, the set of flags
# that Debian's dpkg-buildflags gives with hardening=+all: a fault in the
# program is then hard to turn into an attack. Set here once for the whole
# build, as a distribution sets its flags for everything it compiles (option
# VARNOLT_HAERTUNG); included from the top-level CMakeLists.txt.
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
# A distribution's build (CMAKE_BUILD_TYPE None or empty, its flags in
# CMAKE_CXX_FLAGS, as Debian's dh gives them) gets these on top of its own:
# they follow its flags on the command line and are as strong or stronger
# (_FORTIFY_SOURCE=3 where bookworm gives 2). _FORTIFY_SOURCE needs the
# optimiser: it is set in the optimised configurations, and in such a build
# when its flags optimise (VARNOLT_OPTIMIERT tells which, for the hardening
# tests in tests/bau/Programmhaertung.cmake).
#
# Not hardened (VARNOLT_HAERTUNG=OFF): the sanitizer and fuzz builds, whose
# own instrumentation does the checking and from which checked libc calls
# would hide faults, and the WebAssembly builds (wasm, web), where none of
# these flags has a meaning.
#
# A program linked fully statically calls varnolt_statisch_pie(TARGET): it
# stays position independent, without program interpreter or shared
# libraries, where a plain -static program would lose its randomised base.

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

# Whether the build is optimised: a release configuration, or a build of no
# type whose own flags optimise.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(VARNOLT_OPTIMIERT ON)
elseif(CMAKE_BUILD_TYPE MATCHES "^(None)?$" AND CMAKE_CXX_FLAGS MATCHES "(^| )-O([1-3sgz]|fast)?( |$)")
  set(VARNOLT_OPTIMIERT ON)
else()
  set(VARNOLT_OPTIMIERT OFF)
endif()

if(NOT VARNOLT_HAERTUNG)
  return()
endif()

set(optimiert "$<BOOL:${VARNOLT_OPTIMIERT}>")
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
