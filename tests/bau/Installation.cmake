# The install rules, the library as a CMake package for other programs, and
# the manual page. The tests work in folders of their own in the build tree.
set(arbeit ${CMAKE_CURRENT_BINARY_DIR}/installation)
set(praefix ${arbeit}/praefix)

# `cmake --install` into a prefix of its own: exactly these files.
set(paketOrdner ${CMAKE_INSTALL_LIBDIR}/cmake/einUndAusgabe)
if(CMAKE_BUILD_TYPE)
  string(TOLOWER ${CMAKE_BUILD_TYPE} konfiguration)
else()
  set(konfiguration noconfig)
endif()
set(dateien
    ${CMAKE_INSTALL_BINDIR}/varnolt
    ${CMAKE_INSTALL_MANDIR}/man1/varnolt.1.gz
    ${CMAKE_INSTALL_DOCDIR}/README.md
    ${CMAKE_INSTALL_DOCDIR}/LICENSE
    ${CMAKE_INSTALL_INCLUDEDIR}/einUndAusgabe/EinUndAusgabe.hpp
    ${CMAKE_INSTALL_LIBDIR}/${CMAKE_STATIC_LIBRARY_PREFIX}einUndAusgabe${CMAKE_STATIC_LIBRARY_SUFFIX}
    ${paketOrdner}/einUndAusgabeConfig.cmake
    ${paketOrdner}/einUndAusgabeConfigVersion.cmake
    ${paketOrdner}/einUndAusgabeZiele.cmake
    ${paketOrdner}/einUndAusgabeZiele-${konfiguration}.cmake)
list(JOIN dateien "|" dateien)
add_test(NAME Installation.PutsEachFileInItsGnuFolder
    COMMAND ${CMAKE_COMMAND} -DBAU=${PROJECT_BINARY_DIR} -DPRAEFIX=${praefix} -DARBEIT=${arbeit}
            -DDATEIEN=${dateien} -DPROGRAMM=${CMAKE_INSTALL_BINDIR}/varnolt
            -P ${skripte}/PruefeInstallation.cmake)
set_tests_properties(Installation.PutsEachFileInItsGnuFolder PROPERTIES FIXTURES_SETUP installiert TIMEOUT 120)

# The consumer in tests/verbraucher/, built with this build's compiler and flags,
# and the project's warnings: against the installed package, from these
# sources, and against the library installed as a multiarch system (Debian)
# installs it, in lib/<triplet>, where find_package looks only for a project
# with a language enabled. Where the compiler names no triplet, there is no
# such folder to look in.
# verbraucherTest(<name> <FindPackage|AddSubdirectory> <work folder> <prefix> [<libdir to install into>])
list(JOIN VARNOLT_WARNUNGEN " " warnungen)
function(verbraucherTest name art ordner praefix)
  set(libdir ${ARGN})
  if(libdir)
    set(paketOrdner ${praefix}/${libdir}/cmake/einUndAusgabe)
  else()
    set(paketOrdner ${praefix}/${CMAKE_INSTALL_LIBDIR}/cmake/einUndAusgabe)
  endif()
  add_test(NAME Bibliothek.ServesConsumer${name}
      COMMAND ${CMAKE_COMMAND} -DART=${art} -DQUELLEN=${PROJECT_SOURCE_DIR} -DPRAEFIX=${praefix} -DLIBDIR=${libdir}
              -DPAKETORDNER=${paketOrdner} -DVERBRAUCHER=${PROJECT_SOURCE_DIR}/tests/verbraucher
              -DARBEIT=${arbeit}/verbraucher-${ordner}
              "-DGENERATOR=${CMAKE_GENERATOR}" -DMAKE=${CMAKE_MAKE_PROGRAM} -DCXX=${CMAKE_CXX_COMPILER}
              "-DCXXFLAGS=${CMAKE_CXX_FLAGS}" "-DLINKFLAGS=${CMAKE_EXE_LINKER_FLAGS}" -DKONFIGURATION=${CMAKE_BUILD_TYPE}
              "-DWARNUNGEN=${warnungen}"
              -P ${skripte}/PruefeVerbraucher.cmake)
  set_tests_properties(Bibliothek.ServesConsumer${name} PROPERTIES TIMEOUT 300)
endfunction()
verbraucherTest(ThroughFindPackage FindPackage FindPackage ${praefix})
set_tests_properties(Bibliothek.ServesConsumerThroughFindPackage PROPERTIES FIXTURES_REQUIRED installiert)
verbraucherTest(ThroughAddSubdirectory AddSubdirectory AddSubdirectory ${praefix})
if(CMAKE_LIBRARY_ARCHITECTURE)
  verbraucherTest(FromMultiarchPrefix FindPackage multiarch ${arbeit}/praefix-multiarch lib/${CMAKE_LIBRARY_ARCHITECTURE})
endif()

add_test(NAME Handbuch.GroffReportsNoWarnings
    COMMAND ${CMAKE_COMMAND} -DHANDBUCH=${PROJECT_SOURCE_DIR}/varnolt/varnolt.1 -DVERSION=${PROJECT_VERSION}
            -P ${skripte}/PruefeHandbuch.cmake)

add_test(NAME Debian.CopyrightCarriesLicense
    COMMAND ${CMAKE_COMMAND} -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE -DCOPYRIGHT=${PROJECT_SOURCE_DIR}/debian/copyright
            -P ${skripte}/PruefeCopyright.cmake)
