# Fails unless the Windows program PROGRAMM imports only DLLs that every
# Windows system has: KERNEL32, ADVAPI32 (whose random numbers seed the
# stack protector's canary) and the C runtime. Run with -P, with OBJDUMP
# naming the target's objdump.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAMM} OUTPUT_VARIABLE kopf RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAMM} failed: ${status}")
endif()

string(REGEX MATCHALL "DLL Name: [^\r\n]+" eintraege "${kopf}")
set(dlls)
set(fremde)
foreach(eintrag IN LISTS eintraege)
  string(REGEX REPLACE "^DLL Name: " "" dll "${eintrag}")
  string(TOLOWER "${dll}" dll)
  list(APPEND dlls ${dll})
  if(NOT dll MATCHES "^(kernel32|advapi32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\\.dll$")
    list(APPEND fremde ${dll})
  endif()
endforeach()

if(NOT "kernel32.dll" IN_LIST dlls)
  message(FATAL_ERROR "no import of KERNEL32 found in ${PROGRAMM}; imports: ${dlls}")
endif()
if(fremde)
  message(FATAL_ERROR "${PROGRAMM} needs DLLs that Windows does not have: ${fremde}")
endif()
message(STATUS "imports: ${dlls}")
