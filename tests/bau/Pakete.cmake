# The tests of the release packages (label "Paket"): each unpacks a package
# that cpack made into build/.../pakete and runs the program in it. They run
# after cpack, in the workflows "package" and "package-windows".
if(NOT VARNOLT_PAKETE_PRUEFEN)
  return()
endif()

set(pakete ${PROJECT_BINARY_DIR}/pakete)
set(arbeit ${CMAKE_CURRENT_BINARY_DIR}/pakete)
string(REPLACE ";" "|" emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")

if(WIN32)
  set(name varnolt-${PROJECT_VERSION}-win64)
  add_test(NAME Paket.ZipUnpacksToWorkingExe
      COMMAND ${CMAKE_COMMAND} -DPAKET=${pakete}/${name}.zip -DARBEIT=${arbeit}/zip -DWURZEL=${name}
              -DDATEIEN=varnolt.exe|README.txt|LICENSE.txt -DPROGRAMM=varnolt.exe -DEMULATOR=${emulator}
              -P ${skripte}/PruefePaket.cmake)
  set_tests_properties(Paket.ZipUnpacksToWorkingExe PROPERTIES LABELS Paket TIMEOUT 300)
  return()
endif()

# The archive holds the fully static program, the .deb the normally linked one.
if(NOT VARNOLT_STATISCH)
  message(FATAL_ERROR "the Linux archive holds the static program: configure with -DVARNOLT_STATISCH=ON")
endif()
if(NOT CMAKE_READELF)
  find_program(CMAKE_READELF readelf REQUIRED)
endif()
find_program(VARNOLT_DPKG_DEB dpkg-deb REQUIRED)
find_program(VARNOLT_LINTIAN lintian REQUIRED)

set(name varnolt-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
add_test(NAME Paket.TarGzUnpacksToWorkingStaticProgram
    COMMAND ${CMAKE_COMMAND} -DPAKET=${pakete}/${name}.tar.gz -DARBEIT=${arbeit}/tar.gz -DWURZEL=${name}
            "-DDATEIEN=bin/varnolt|share/man/man1/varnolt.1.gz|share/doc/varnolt/README.md|share/doc/varnolt/LICENSE"
            -DPROGRAMM=bin/varnolt -DEMULATOR=${emulator}
            -P ${skripte}/PruefePaket.cmake)
# Its program a static PIE, stripped as cpack ships it: the hardening check
# of what the file shows without its symbol table.
add_test(NAME Paket.TarGzProgramIsStaticPie
    COMMAND ${CMAKE_COMMAND} -E env READELF=${CMAKE_READELF} OBJDUMP=${CMAKE_OBJDUMP}
            sh ${skripte}/haertung.sh statisch-paket ${arbeit}/tar.gz/inhalt/${name}/bin/varnolt)
set_tests_properties(Paket.TarGzProgramIsStaticPie PROPERTIES DEPENDS Paket.TarGzUnpacksToWorkingStaticProgram)

include(${PROJECT_SOURCE_DIR}/paket/DebianArchitektur.cmake)
varnolt_debian_architektur(architektur)
set(deb ${pakete}/varnolt_${PROJECT_VERSION}_${architektur}.deb)
add_test(NAME Paket.DebUnpacksToWorkingProgram
    COMMAND ${CMAKE_COMMAND} -DPAKET=${deb} -DARBEIT=${arbeit}/deb -DDPKG_DEB=${VARNOLT_DPKG_DEB}
            "-DDATEIEN=usr/bin/varnolt|usr/share/man/man1/varnolt.1.gz|usr/share/doc/varnolt/README.md|usr/share/doc/varnolt/LICENSE|usr/share/doc/varnolt/copyright|usr/share/doc/varnolt/changelog.gz|usr/share/lintian/overrides/varnolt"
            -DPROGRAMM=usr/bin/varnolt -DEMULATOR=${emulator}
            -P ${skripte}/PruefePaket.cmake)

# The .deb's program as it is installed, stripped: hardened, by the files
# themselves and by Debian's hardening-check.
find_program(VARNOLT_HARDENING_CHECK hardening-check REQUIRED)
add_test(NAME Paket.DebProgramIsHardened
    COMMAND ${CMAKE_COMMAND} -E env READELF=${CMAKE_READELF} OBJDUMP=${CMAKE_OBJDUMP} HARDENING_CHECK=${VARNOLT_HARDENING_CHECK}
            sh ${skripte}/haertung.sh dynamisch ${arbeit}/deb/inhalt/usr/bin/varnolt)
set_tests_properties(Paket.DebProgramIsHardened PROPERTIES DEPENDS Paket.DebUnpacksToWorkingProgram)

# Errors fail the test, and so does any tag on hardening; warnings and notes
# are shown.
add_test(NAME Paket.DebHasNoLintianErrors COMMAND ${VARNOLT_LINTIAN} --fail-on error --display-info ${deb})
set_tests_properties(Paket.DebHasNoLintianErrors PROPERTIES FAIL_REGULAR_EXPRESSION "hardening-")

set_tests_properties(Paket.TarGzUnpacksToWorkingStaticProgram Paket.TarGzProgramIsStaticPie Paket.DebUnpacksToWorkingProgram
    Paket.DebProgramIsHardened Paket.DebHasNoLintianErrors PROPERTIES LABELS Paket TIMEOUT 300)
