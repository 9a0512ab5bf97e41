# Run by cpack after it has made the packages (CPACK_POST_BUILD_SCRIPTS).
# cpack gives the members of a .deb (an ar archive) the modes of the files it
# made them from, and so the builder's umask; here each member's mode becomes
# 100644, so the same commit gives the same .deb under any umask. The field is
# rewritten in place: eight bytes at offset 40 of each member's 60-byte header.
foreach(paket IN LISTS CPACK_PACKAGE_FILES)
  if(NOT paket MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${paket}" groesse)
  set(kopf 8)  # behind the "!<arch>\n" that opens every ar archive
  while(kopf LESS groesse)
    file(READ "${paket}" felder OFFSET ${kopf} LIMIT 60)
    string(SUBSTRING "${felder}" 58 2 ende)
    if(NOT ende STREQUAL "`\n")
      message(FATAL_ERROR "${paket}: no ar member header at offset ${kopf}")
    endif()
    math(EXPR modus "${kopf} + 40")
    execute_process(
        COMMAND sh -c "printf '100644  ' | dd of=\"$1\" bs=1 seek=$2 conv=notrunc status=none" sh "${paket}" ${modus}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${paket}: rewriting the mode at offset ${modus} failed")
    endif()
    string(SUBSTRING "${felder}" 48 10 laenge)
    string(STRIP "${laenge}" laenge)
    math(EXPR kopf "${kopf} + 60 + ${laenge} + ${laenge} % 2")
  endwhile()
endforeach()
