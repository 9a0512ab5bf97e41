#!/bin/sh
# Fails unless the program carries the hardening of a release build, read
# from the file itself.
#
#   sh haertung.sh ART PROGRAMM
#
#   dynamisch       a dynamically linked ELF program: type DYN (PIE) with a
#                   program interpreter, GNU_RELRO, BIND_NOW, a GNU_STACK
#                   without execute permission, __stack_chk_fail imported, a
#                   checked libc call (__*_chk) imported whenever a libc call
#                   that has one is, and, unless the program is stripped, the
#                   control-flow protection's endbr in the program's own
#                   functions. With HARDENING_CHECK naming Debian's
#                   hardening-check, that must pass too.
#   statisch        a static PIE: type DYN without interpreter and without
#                   shared libraries, GNU_RELRO, BIND_NOW, a non-executable
#                   GNU_STACK, and in the program's own functions a call of
#                   __stack_chk_fail, a checked call (__*_chk) and endbr:
#                   the C library linked in has its own canaries, so only the
#                   program's functions tell. Needs the symbol table.
#   statisch-paket  a static PIE as a package ships it, stripped: what
#                   statisch checks but for the program's own functions
#   pe              a Windows exe: DYNAMIC_BASE, HIGH_ENTROPY_VA and NX_COMPAT
#                   among its DllCharacteristics, and a call of
#                   __stack_chk_fail in the program's own functions.
#
# READELF and OBJDUMP name the target's readelf and objdump (default: this
# machine's; for a PE only OBJDUMP). The program's own functions are those of
# its namespaces einUndAusgabe and tilgungsplan.
set -eu
art=$1
programm=$2
readelf=${READELF:-readelf}
objdump=${OBJDUMP:-objdump}

fehler=""
fehlt() {
  fehler="$fehler
  $1"
}

# The output of a command, which must succeed.
lies() {
  "$@" || { echo "$* failed" >&2; exit 1; }
}

# Over the program's own functions: their number, the calls of
# __stack_chk_fail (which llvm-objdump may name by its static alias
# __stack_chk_fail_local), of checked libc calls, and the endbr
# instructions, as "funktionen kanarien gepruefte endbr".
zaehleEigenes() {
  lies "$objdump" -d --no-show-raw-insn "$programm" | awk '
    /^[0-9a-f]+ </ { eigene = /^[0-9a-f]+ <_ZNK?(13einUndAusgabe|12tilgungsplan)/; funktionen += eigene; next }
    !eigene { next }
    /<__stack_chk_fail(_local)?[@>]/ { kanarien++; next }
    /call.*<__[a-z0-9_]+_chk[@>]/ { gepruefte++; next }
    /endbr(64|32)/ { endbr++ }
    END { print funktionen + 0, kanarien + 0, gepruefte + 0, endbr + 0 }'
}

# The counts, requiring functions of the program's own and a stack
# protector's check in them.
pruefeEigeneKanarien() {
  # shellcheck disable=SC2046 # four counts
  set -- $(zaehleEigenes)
  funktionen=$1 kanarien=$2 gepruefte=$3 endbr=$4
  [ "$funktionen" -gt 0 ] || fehlt "no function of the program's namespaces in the symbol table"
  [ "$kanarien" -gt 0 ] || fehlt "no stack protector: no call of __stack_chk_fail in the program's own functions"
}

case $art in
  pe)
    merkmale=$(lies "$objdump" -p "$programm" | awk '
      /^DllCharacteristics/ { drin = 1; next }
      drin && /^[\t ]+[A-Z_]+$/ { print $1; next }
      { drin = 0 }')
    [ -n "$merkmale" ] || { echo "no DllCharacteristics in the header of $programm" >&2; exit 1; }
    for merkmal in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
      echo "$merkmale" | grep -qx "$merkmal" || fehlt "DllCharacteristics lack $merkmal"
    done
    pruefeEigeneKanarien
    ;;
  dynamisch | statisch | statisch-paket)
    kopf=$(lies "$readelf" -hW "$programm")
    segmente=$(lies "$readelf" -lW "$programm")
    dynamisch=$(lies "$readelf" -dW "$programm")
    symbole=$(lies "$readelf" -sW "$programm")

    echo "$kopf" | grep -Eq 'Type:[ ]+DYN ' || fehlt "not position independent: ELF type is not DYN"
    echo "$segmente" | grep -Eq '^[ ]+GNU_RELRO ' || fehlt "no GNU_RELRO segment: relocations stay writable"
    echo "$dynamisch" | grep -Eq '\((FLAGS|FLAGS_1)\)[ ]+(Flags: )?[A-Z_ ]*(BIND_NOW|NOW)' ||
      fehlt "no BIND_NOW: symbols are bound lazily, the GOT stays writable"
    stapel=$(echo "$segmente" | awk '$1 == "GNU_STACK" { print $(NF - 1) }')
    case $stapel in
      "") fehlt "no GNU_STACK segment: the stack would be executable" ;;
      *E*) fehlt "GNU_STACK is executable" ;;
    esac

    # Control-flow protection (endbr64, endbr32) is a feature of x86 alone.
    x86=false
    echo "$kopf" | grep -Eq 'Machine:[ ]+(Advanced Micro Devices X86-64|Intel 80386)' && x86=true
    gestrippt=true
    echo "$symbole" | grep -q "Symbol table '\.symtab'" && gestrippt=false

    if [ "$art" = dynamisch ]; then
      echo "$segmente" | grep -Eq '^[ ]+INTERP ' || fehlt "no program interpreter: not a dynamically linked program"
      # The dynamic symbol table survives stripping: the imports tell.
      importe=$(lies "$readelf" --dyn-syms -W "$programm")
      echo "$importe" | grep -q ' UND __stack_chk_fail@' || fehlt "no stack protector: __stack_chk_fail is not imported"
      # As hardening-check counts: a libc call that has a checked form, with
      # no checked call imported, means the build had no _FORTIFY_SOURCE.
      if ! echo "$importe" | grep -Eq ' UND __[a-z0-9_]+_chk@'; then
        pruefbar='memcpy|memmove|memset|mempcpy|stpcpy|stpncpy|strcpy|strncpy|strcat|strncat|sprintf|snprintf|vsprintf|vsnprintf|printf|fprintf|vprintf|vfprintf|read|pread|pread64|fread|fgets|getcwd|realpath|readlink|recv|recvfrom|poll|wmemcpy|wmemmove|wmemset|wcscpy|mbstowcs|wcstombs'
        ungeprueft=$(echo "$importe" | grep -Eo " UND ($pruefbar)@" | head -n 1 | sed 's/ UND //; s/@//')
        [ -z "$ungeprueft" ] ||
          fehlt "no checked libc call (__*_chk) imported, though $ungeprueft is: built without _FORTIFY_SOURCE"
      fi
      if $x86 && $gestrippt; then
        echo "$programm is stripped: endbr64 in the program's own functions not checked"
      elif $x86; then
        # shellcheck disable=SC2046 # four counts
        set -- $(zaehleEigenes)
        [ "$4" -gt 0 ] || fehlt "no control-flow protection: no endbr in the program's own functions"
      fi
      # (not found, CMake names it ...-NOTFOUND)
      if [ -n "${HARDENING_CHECK-}" ] && [ "${HARDENING_CHECK%-NOTFOUND}" = "$HARDENING_CHECK" ]; then
        # The C start files of Debian 12 carry no control-flow marking, so no
        # program of that system is marked; the endbr count above checks the
        # program's own code instead.
        "$HARDENING_CHECK" --nocfprotection "$programm" 2>&1 || fehlt "hardening-check fails"
      fi
    else
      echo "$segmente" | grep -Eq '^[ ]+INTERP ' && fehlt "a program interpreter: not a static program"
      echo "$dynamisch" | grep -q '(NEEDED)' && fehlt "needs shared libraries: not a static program"
      if [ "$art" = statisch ]; then
        if $gestrippt; then
          echo "$programm is stripped: the program's own functions cannot be told from the C library's" >&2
          exit 1
        fi
        pruefeEigeneKanarien
        [ "$gepruefte" -gt 0 ] ||
          fehlt "no checked libc call (__*_chk) in the program's own functions: built without _FORTIFY_SOURCE"
        if $x86 && [ "$endbr" -eq 0 ]; then
          fehlt "no control-flow protection: no endbr in the program's own functions"
        fi
      fi
    fi
    ;;
  *)
    echo "ART must be dynamisch, statisch, statisch-paket or pe, not '$art'" >&2
    exit 1
    ;;
esac

if [ -n "$fehler" ]; then
  echo "$programm lacks hardening:$fehler" >&2
  exit 1
fi
echo "$programm: hardened as a $art program"
