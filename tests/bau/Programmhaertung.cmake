# Tests that read the hardening of the built programs from the files
# themselves (skripte/haertung.sh): the program of the build, a static PIE
# of it on Linux, and the exe of a Windows build. Only a hardened, optimised
# build has all of it to show (VARNOLT_HAERTUNG, VARNOLT_OPTIMIERT from
# cmake/Haertung.cmake): a release build, or a distribution's build of no
# type whose flags optimise. _FORTIFY_SOURCE needs the optimiser, so a Debug
# build goes without it, and says so.
if(NOT VARNOLT_HAERTUNG)
  return()
endif()
if(NOT VARNOLT_OPTIMIERT)
  message(STATUS "Programm.IsHardened left out: the build does not optimise, so _FORTIFY_SOURCE has nothing to check")
  return()
endif()

set(haertung sh ${skripte}/haertung.sh)

if(WIN32)
  add_test(NAME Programm.IsHardened
      COMMAND ${CMAKE_COMMAND} -E env OBJDUMP=${CMAKE_OBJDUMP} ${haertung} pe $<TARGET_FILE:varnolt>)
  return()
endif()

# The Linux cross builds are linked statically, without PIE
# (cmake/Haertung.cmake): programs to test the arithmetic under an emulator,
# not to ship.
if(CMAKE_CROSSCOMPILING)
  return()
endif()

# Debian's own check (devscripts), where it is installed.
find_program(VARNOLT_HARDENING_CHECK hardening-check)
add_test(NAME Programm.IsHardened
    COMMAND ${CMAKE_COMMAND} -E env READELF=${CMAKE_READELF} OBJDUMP=${CMAKE_OBJDUMP} HARDENING_CHECK=${VARNOLT_HARDENING_CHECK}
            ${haertung} dynamisch $<TARGET_FILE:varnolt>)

# The program linked fully statically, as a static PIE: it starts with a
# randomised base though nothing loads it, and prints what the program prints.
if(NOT VARNOLT_STATISCH)
  return()
endif()
add_test(NAME StatischesProgramm.IsHardenedStaticPie
    COMMAND ${CMAKE_COMMAND} -E env READELF=${CMAKE_READELF} OBJDUMP=${CMAKE_OBJDUMP}
            ${haertung} statisch $<TARGET_FILE:varnolt_statisch>)
add_test(NAME StatischesProgramm.PrintsWhatTheProgramPrints
    COMMAND sh -c [=[e='100\n10\n30\n\n'; a=$(printf "$e" | "$1") && b=$(printf "$e" | "$2") && [ -n "$a" ] && [ "$a" = "$b" ]]=]
            sh $<TARGET_FILE:varnolt_statisch> $<TARGET_FILE:varnolt>)
