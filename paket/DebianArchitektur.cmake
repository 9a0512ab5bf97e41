# varnolt_debian_architektur(<variable>): the Debian architecture of the
# build's target processor (amd64 for x86_64, and so on), also for a cross
# build: the processor's own name (CMAKE_SYSTEM_PROCESSOR, as uname -m gives
# it) where Debian names it otherwise, listed here, else that name. For the
# .deb's name, which the packages (paket/) and their tests
# (tests/bau/Pakete.cmake) both need.
function(varnolt_debian_architektur variable)
  set(architektur ${CMAKE_SYSTEM_PROCESSOR})
  set(paare x86_64=amd64 aarch64=arm64 i686=i386 ppc64le=ppc64el armv7l=armhf)
  foreach(paar IN LISTS paare)
    string(REPLACE "=" ";" paar ${paar})
    list(GET paar 0 prozessor)
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL prozessor)
      list(GET paar 1 architektur)
    endif()
  endforeach()
  set(${variable} ${architektur} PARENT_SCOPE)
endfunction()
