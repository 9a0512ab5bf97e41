# varnolt_debian_architektur(<variable>): the Debian architecture of the
# build's target processor (amd64 for x86_64, and so on), also for a cross
# build; empty for a processor not listed. For the .deb's name, which the
# packages (paket/) and their tests (tests/bau/Pakete.cmake) both need.
function(varnolt_debian_architektur variable)
  set(architektur "")
  set(paare x86_64=amd64 aarch64=arm64 i686=i386 i386=i386 ppc64le=ppc64el s390x=s390x riscv64=riscv64 armv7l=armhf)
  foreach(paar IN LISTS paare)
    string(REPLACE "=" ";" paar ${paar})
    list(GET paar 0 prozessor)
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL prozessor)
      list(GET paar 1 architektur)
    endif()
  endforeach()
  set(${variable} ${architektur} PARENT_SCOPE)
endfunction()
