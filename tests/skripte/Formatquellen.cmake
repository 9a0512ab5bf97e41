# varnolt_formatquellen(<variable> <root> [CONFIGURE_DEPENDS]): the C++ and C
# sources below <root>'s einUndAusgabe/, varnolt/, tests/, bench/ and web/, as
# paths relative to <root>, sorted. With CONFIGURE_DEPENDS a source added or
# removed makes the build configure anew. Shared by the Format tests
# (Stil.cmake) and the check they run (PruefeFormat.cmake).
function(varnolt_formatquellen ergebnis wurzel)
  set(muster)
  foreach(ordner einUndAusgabe varnolt tests bench web)
    foreach(endung c h cpp hpp)
      list(APPEND muster "${wurzel}/${ordner}/*.${endung}")
    endforeach()
  endforeach()
  file(GLOB_RECURSE quellen LIST_DIRECTORIES false ${ARGN} RELATIVE "${wurzel}" ${muster})
  list(SORT quellen)
  set(${ergebnis} "${quellen}" PARENT_SCOPE)
endfunction()
