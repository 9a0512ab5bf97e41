# Run by cpack after it has made the packages (CPACK_POST_BUILD_SCRIPTS).
# cpack takes the files in the order the file system lists them, which
# differs from one file system to the next, and gives the members of a .deb
# the modes of its temporary files, and so the builder's umask. Here each
# package is packed anew from its own contents: entries sorted by name, modes
# rwxr-xr-x or rw-r--r--, owner 0, the times cpack gave them (with
# SOURCE_DATE_EPOCH set, that time), so the same commit gives the same bytes
# wherever it is built.
#   .tar.gz  GNU tar, cpack's entries in sorted order, then gzip without name
#            or time
#   .deb     dpkg-deb, which sorts the entries itself, with md5sums sorted and
#            Installed-Size counted from the files' sizes
#   .zip     cmake -E tar, files only, as cpack makes it; then Debian's
#            strip-nondeterminism, since that writes each entry's owner and
#            group ids into its extra field, and those are the builder's

function(fuehreAus)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}: ${status}")
  endif()
endfunction()

foreach(paket IN LISTS CPACK_PACKAGE_FILES)
  set(inhalt "${paket}.inhalt")
  file(REMOVE_RECURSE "${inhalt}")
  file(MAKE_DIRECTORY "${inhalt}")
  if(paket MATCHES "\\.tar\\.gz$")
    # The same entries as cpack's, no more: listed, sorted, packed one by one.
    fuehreAus(tar -xpzf "${paket}" -C "${inhalt}")
    fuehreAus(chmod -R u+rwX,go+rX,go-w "${inhalt}")
    fuehreAus(sh -c [[tar -tzf "$2" | LC_ALL=C sort >"$1.liste" &&
                      tar --no-recursion --owner=0 --group=0 --numeric-owner -C "$1" -T "$1.liste" -cf - |
                      gzip -9n >"$2" && rm "$1.liste"]]
              sh "${inhalt}" "${paket}")
  elseif(paket MATCHES "\\.deb$")
    fuehreAus(dpkg-deb --raw-extract "${paket}" "${inhalt}")
    fuehreAus(chmod -R u+rwX,go+rX,go-w "${inhalt}")
    fuehreAus(sh -c [[LC_ALL=C sort -k 2 -o "$1" "$1"]] sh "${inhalt}/DEBIAN/md5sums")
    # cpack measures Installed-Size in the file system's blocks; counted here
    # as dpkg-gencontrol counts it: each file's size in KiB, rounded up, and
    # 1 KiB for each folder.
    fuehreAus(sh -c [[cd "$1" && groesse=$(find . -path ./DEBIAN -prune -o -type f -printf '%s
' -o -type d -printf '1024
' |
                          awk '{ k += int(($1 + 1023) / 1024) } END { print k }') &&
                      sed -i "s/^Installed-Size: .*/Installed-Size: $groesse/" DEBIAN/control]]
              sh "${inhalt}")
    fuehreAus(dpkg-deb --root-owner-group -Zgzip --build "${inhalt}" "${paket}")
  elseif(paket MATCHES "\\.zip$")
    fuehreAus(${CMAKE_COMMAND} -E chdir "${inhalt}" ${CMAKE_COMMAND} -E tar xf "${paket}")
    fuehreAus(chmod -R u+rwX,go+rX,go-w "${inhalt}")
    fuehreAus(sh -c [[cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort >"$1.liste"]] sh "${inhalt}")
    fuehreAus(${CMAKE_COMMAND} -E chdir "${inhalt}"
              ${CMAKE_COMMAND} -E tar cf "${paket}" --format=zip "--files-from=${inhalt}.liste")
    file(REMOVE "${inhalt}.liste")
    # Owner and group 0 in every entry, and the time cpack gave the files:
    # SOURCE_DATE_EPOCH where it is set, else this build's.
    find_program(STRIP_NONDETERMINISM strip-nondeterminism REQUIRED)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
      set(zeit $ENV{SOURCE_DATE_EPOCH})
    else()
      string(TIMESTAMP zeit "%s" UTC)
    endif()
    fuehreAus(${STRIP_NONDETERMINISM} --type zip --timestamp ${zeit} "${paket}")
  endif()
  file(REMOVE_RECURSE "${inhalt}")
endforeach()
