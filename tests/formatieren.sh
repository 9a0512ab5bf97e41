#!/bin/sh
# The one-time reformat of the code base with .clang-format: every C++ and C
# source below einUndAusgabe/, varnolt/, tests/ and bench/, formatted in
# place by clang-format-14; then tests/format-ausstehend.txt goes, so that
# the tests Format.<source> check every source from then on.
#
# A column-aligned table of cases, which clang-format would flatten, keeps its
# columns: each run of two rows or more (lines that start with "{", a string
# or "std::", with comment lines between them) of which one lines up a column
# or a comment with two or more blanks is put between "// clang-format off"
# and "// clang-format on" first. Read the diff before committing it.
set -eu
cd "$(dirname "$0")/.."
clangFormat=${CLANG_FORMAT:-clang-format-14}

find einUndAusgabe varnolt tests bench -type f \( -name '*.c' -o -name '*.h' -o -name '*.cpp' -o -name '*.hpp' \) |
  LC_ALL=C sort |
  while IFS= read -r datei; do
    awk '
      # Holds a run of rows and comment lines; at its end, wraps it from its
      # first row to its last when it has two rows or more and one of them
      # lines up a column.
      function schliesse(   i, erste, letzte) {
        erste = 0; letzte = 0
        for (i = 1; i <= n; i++) if (istReihe[i]) { if (!erste) erste = i; letzte = i }
        for (i = 1; i <= n; i++) {
          if (ausgerichtet && reihen > 1 && i == erste) print einzug "// clang-format off"
          print puffer[i]
          if (ausgerichtet && reihen > 1 && i == letzte) print einzug "// clang-format on"
        }
        n = 0; ausgerichtet = 0; reihen = 0
      }
      /clang-format off/ { schliesse(); aus = 1 }
      /clang-format on/  { schliesse(); aus = 0 }
      {
        reihe = !aus && $0 ~ /^[ \t]*([{"]|std::)/
        kommentar = !aus && $0 ~ /^[ \t]*\/\//
        if (reihe) {
          if (reihen++ == 0) { einzug = $0; sub(/[^ \t].*/, "", einzug) }
          if ($0 ~ /[^ \t]   *[^ ]/) ausgerichtet = 1
          puffer[++n] = $0; istReihe[n] = 1
        } else if (kommentar && n > 0) {
          puffer[++n] = $0; istReihe[n] = 0
        } else {
          schliesse(); print
        }
      }
      END { schliesse() }
    ' "$datei" > "$datei.neu"
    mv "$datei.neu" "$datei"
    "$clangFormat" -i --style=file "$datei"
    echo "formatted $datei"
  done
rm -f tests/format-ausstehend.txt
