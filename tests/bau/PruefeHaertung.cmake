# Fails unless the program PROGRAMM carries the hardening of a release build,
# read from the file itself. Run with -P and
#   ART=dynamisch  a dynamically linked ELF program: type DYN (PIE) with a
#                  program interpreter, GNU_RELRO, BIND_NOW, a GNU_STACK
#                  without execute permission, __stack_chk_fail imported, a
#                  checked libc call (__*_chk) imported whenever a libc call
#                  that has one is, and, unless the program is stripped, the
#                  control-flow protection's endbr64 in the program's own
#                  functions. With HARDENING_CHECK naming Debian's
#                  hardening-check, that must pass too.
#   ART=statisch   a static PIE: type DYN without interpreter and without
#                  shared libraries, GNU_RELRO, BIND_NOW, a non-executable
#                  GNU_STACK, and in the program's own functions a call of
#                  __stack_chk_fail, a checked call (__*_chk) and endbr64:
#                  the C library linked in has its own canaries, so only the
#                  program's functions tell. Needs the symbol table.
#   ART=pe         a Windows exe: DYNAMIC_BASE, HIGH_ENTROPY_VA and NX_COMPAT
#                  among its DllCharacteristics, and a call of
#                  __stack_chk_fail in the program's own functions.
# READELF and OBJDUMP name the target's readelf and objdump (for a PE only
# OBJDUMP). The program's own functions are those of its namespaces
# einUndAusgabe and tilgungsplan.
cmake_minimum_required(VERSION 3.25)

set(fehler)
macro(fehlt text)
  list(APPEND fehler "${text}")
endmacro()

function(lies ergebnis)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE ausgabe RESULT_VARIABLE status ERROR_VARIABLE meldung)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " befehl)
    message(FATAL_ERROR "${befehl} failed (${status}): ${meldung}")
  endif()
  set(${ergebnis} "${ausgabe}" PARENT_SCOPE)
endfunction()

# Counts, over the program's own functions, the calls of __stack_chk_fail
# (which llvm-objdump may name by its static alias __stack_chk_fail_local)
# (eigeneKanarien), of checked libc calls (eigeneGepruefte) and the endbr64
# instructions (eigeneEndbr); eigeneFunktionen is their number.
function(zaehleEigenes)
  get_filename_component(name ${PROGRAMM} NAME)
  set(liste ${CMAKE_CURRENT_BINARY_DIR}/${name}-${ART}.objdump)
  execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${PROGRAMM} OUTPUT_FILE ${liste} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE ${liste})
    message(FATAL_ERROR "${OBJDUMP} -d ${PROGRAMM} failed: ${status}")
  endif()
  file(STRINGS ${liste} zeilen REGEX "^[0-9a-f]+ <|endbr(64|32)|call.*<__([a-z0-9_]+_chk|stack_chk_fail(_local)?)[@>]")
  file(REMOVE ${liste})
  set(funktionen 0)
  set(kanarien 0)
  set(gepruefte 0)
  set(endbr 0)
  set(eigene FALSE)
  foreach(zeile IN LISTS zeilen)
    if(zeile MATCHES "^[0-9a-f]+ <")
      if(zeile MATCHES "^[0-9a-f]+ <_ZNK?(13einUndAusgabe|12tilgungsplan)")
        set(eigene TRUE)
        math(EXPR funktionen "${funktionen} + 1")
      else()
        set(eigene FALSE)
      endif()
    elseif(eigene)
      if(zeile MATCHES "<__stack_chk_fail(_local)?[@>]")
        math(EXPR kanarien "${kanarien} + 1")
      elseif(zeile MATCHES "<__[a-z0-9_]+_chk[@>]")
        math(EXPR gepruefte "${gepruefte} + 1")
      elseif(zeile MATCHES "endbr(64|32)")
        math(EXPR endbr "${endbr} + 1")
      endif()
    endif()
  endforeach()
  set(eigeneFunktionen ${funktionen} PARENT_SCOPE)
  set(eigeneKanarien ${kanarien} PARENT_SCOPE)
  set(eigeneGepruefte ${gepruefte} PARENT_SCOPE)
  set(eigeneEndbr ${endbr} PARENT_SCOPE)
endfunction()

# Counts as zaehleEigenes does, and requires functions of the program's own
# and a stack protector's check in them.
macro(pruefeEigeneKanarien)
  zaehleEigenes()
  if(NOT eigeneFunktionen GREATER 0)
    fehlt("no function of the program's namespaces in the symbol table")
  endif()
  if(NOT eigeneKanarien GREATER 0)
    fehlt("no stack protector: no call of __stack_chk_fail in the program's own functions")
  endif()
endmacro()

if(ART STREQUAL "pe")
  lies(kopf ${OBJDUMP} -p ${PROGRAMM})
  if(NOT kopf MATCHES "DllCharacteristics[\t ]+[0-9a-fA-F]+\n(([\t ]+[A-Z_]+\n)*)")
    message(FATAL_ERROR "no DllCharacteristics in the header of ${PROGRAMM}")
  endif()
  set(merkmale "${CMAKE_MATCH_1}")
  foreach(merkmal DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT)
    if(NOT merkmale MATCHES "[\t ]${merkmal}\n")
      fehlt("DllCharacteristics lack ${merkmal}")
    endif()
  endforeach()
  pruefeEigeneKanarien()
elseif(ART STREQUAL "dynamisch" OR ART STREQUAL "statisch")
  lies(kopf ${READELF} -hW ${PROGRAMM})
  lies(segmente ${READELF} -lW ${PROGRAMM})
  lies(dynamisch ${READELF} -dW ${PROGRAMM})
  lies(symbole ${READELF} -sW ${PROGRAMM})

  if(NOT kopf MATCHES "Type:[ ]+DYN ")
    fehlt("not position independent: ELF type is not DYN")
  endif()
  if(NOT segmente MATCHES "\n[ ]+GNU_RELRO ")
    fehlt("no GNU_RELRO segment: relocations stay writable")
  endif()
  if(NOT dynamisch MATCHES "\\((FLAGS|FLAGS_1)\\)[ ]+(Flags: )?[A-Z_ ]*(BIND_NOW|NOW)")
    fehlt("no BIND_NOW: symbols are bound lazily, the GOT stays writable")
  endif()
  if(segmente MATCHES "\n[ ]+GNU_STACK [ x0-9a-f]+ ([RWE ]+) 0x")
    if(CMAKE_MATCH_1 MATCHES E)
      fehlt("GNU_STACK is executable")
    endif()
  else()
    fehlt("no GNU_STACK segment: the stack would be executable")
  endif()

  # Control-flow protection (endbr64, endbr32) is a feature of x86 alone.
  set(x86 FALSE)
  if(kopf MATCHES "Machine:[ ]+(Advanced Micro Devices X86-64|Intel 80386)")
    set(x86 TRUE)
  endif()
  set(gestrippt TRUE)
  if(symbole MATCHES "Symbol table '\\.symtab'")
    set(gestrippt FALSE)
  endif()

  if(ART STREQUAL "dynamisch")
    if(NOT segmente MATCHES "\n[ ]+INTERP ")
      fehlt("no program interpreter: not a dynamically linked program")
    endif()
    # The dynamic symbol table survives stripping: the imports tell.
    lies(importe ${READELF} --dyn-syms -W ${PROGRAMM})
    if(NOT importe MATCHES " UND __stack_chk_fail@")
      fehlt("no stack protector: __stack_chk_fail is not imported")
    endif()
    # As hardening-check counts: a libc call that has a checked form, with
    # no checked call imported, means the build had no _FORTIFY_SOURCE.
    if(NOT importe MATCHES " UND __[a-z0-9_]+_chk@")
      set(pruefbar "memcpy|memmove|memset|mempcpy|stpcpy|stpncpy|strcpy|strncpy|strcat|strncat|sprintf|snprintf|vsprintf|vsnprintf|printf|fprintf|vprintf|vfprintf|read|pread|pread64|fread|fgets|getcwd|realpath|readlink|recv|recvfrom|poll|wmemcpy|wmemmove|wmemset|wcscpy|mbstowcs|wcstombs")
      if(importe MATCHES " UND (${pruefbar})@")
        fehlt("no checked libc call (__*_chk) imported, though ${CMAKE_MATCH_1} is: built without _FORTIFY_SOURCE")
      endif()
    endif()
    if(x86 AND gestrippt)
      message(STATUS "${PROGRAMM} is stripped: endbr64 in the program's own functions not checked")
    elseif(x86)
      zaehleEigenes()
      if(NOT eigeneEndbr GREATER 0)
        fehlt("no control-flow protection: no endbr in the program's own functions")
      endif()
    endif()
  else()
    if(segmente MATCHES "\n[ ]+INTERP ")
      fehlt("a program interpreter: not a static program")
    endif()
    if(dynamisch MATCHES "\\(NEEDED\\)")
      fehlt("needs shared libraries: not a static program")
    endif()
    if(gestrippt)
      message(FATAL_ERROR "${PROGRAMM} is stripped: the program's own functions cannot be told from the C library's")
    endif()
    pruefeEigeneKanarien()
    if(NOT eigeneGepruefte GREATER 0)
      fehlt("no checked libc call (__*_chk) in the program's own functions: built without _FORTIFY_SOURCE")
    endif()
    if(x86 AND NOT eigeneEndbr GREATER 0)
      fehlt("no control-flow protection: no endbr in the program's own functions")
    endif()
  endif()

  if(HARDENING_CHECK AND ART STREQUAL "dynamisch")
    # The C start files of Debian 12 carry no control-flow marking, so no
    # program of that system is marked; the endbr64 count above checks the
    # program's own code instead.
    execute_process(COMMAND ${HARDENING_CHECK} --nocfprotection ${PROGRAMM}
                    OUTPUT_VARIABLE bericht ERROR_VARIABLE bericht RESULT_VARIABLE status)
    message(STATUS "${bericht}")
    if(NOT status EQUAL 0)
      fehlt("hardening-check fails")
    endif()
  endif()
else()
  message(FATAL_ERROR "ART must be dynamisch, statisch or pe, not '${ART}'")
endif()

if(fehler)
  list(JOIN fehler "\n  " text)
  message(FATAL_ERROR "${PROGRAMM} lacks hardening:\n  ${text}")
endif()
message(STATUS "${PROGRAMM}: hardened as a ${ART} program")
