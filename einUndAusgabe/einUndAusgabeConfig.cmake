# The installed library einUndAusgabe: after
#   find_package(einUndAusgabe CONFIG REQUIRED)
# a program links with the target einUndAusgabe::einUndAusgabe, which brings
# the include folder and C++17 along.
include("${CMAKE_CURRENT_LIST_DIR}/einUndAusgabeZiele.cmake")
