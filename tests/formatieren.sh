#!/bin/sh
# The one-time reformat of the code base with .clang-format: every C++ and C
# source below einUndAusgabe/, varnolt/, tests/ and bench/, formatted in
# place by clang-format-14; then tests/format-ausstehend.txt goes, so that
# the test Format.MatchesClangFormat checks every source from then on.
#
# A column-aligned table of cases, which clang-format would flatten, keeps its
# columns: each run of rows that starts with "{" and lines up a column with
# two or more blanks, with the rows and comment lines after it, is put between
# "// clang-format off" and "// clang-format on" first.
set -eu
cd "$(dirname "$0")/.."
clangFormat=${CLANG_FORMAT:-clang-format-14}

find einUndAusgabe varnolt tests bench -type f \( -name '*.c' -o -name '*.h' -o -name '*.cpp' -o -name '*.hpp' \) |
  LC_ALL=C sort |
  while IFS= read -r datei; do
    awk '
      function zeile(t) { print t }
      function schliesse() {
        if (n == 0) return
        if (zeilen > 0) {
          # a run ends with its last row: comment lines after it stay outside
          letzte = 0
          for (i = 1; i <= n; i++) if (istReihe[i]) letzte = i
          zeile(einzug "// clang-format off")
          for (i = 1; i <= letzte; i++) zeile(puffer[i])
          zeile(einzug "// clang-format on")
          for (i = letzte + 1; i <= n; i++) zeile(puffer[i])
        } else {
          for (i = 1; i <= n; i++) zeile(puffer[i])
        }
        n = 0; zeilen = 0
      }
      /clang-format off/ { schliesse(); aus = 1 }
      /clang-format on/  { schliesse(); aus = 0 }
      {
        # a run starts with a row that lines up a column, and takes in every
        # row that follows, lined up or not (the widest needs no blanks)
        reihe = !aus && $0 ~ /^[ \t]*\{/ && (zeilen > 0 || $0 ~ /[,}]   *[^ \/]/)
        kommentar = $0 ~ /^[ \t]*\/\//
        if (reihe) {
          if (zeilen == 0) {
            # comment lines before the first row stay outside
            for (i = 1; i <= n; i++) zeile(puffer[i])
            n = 0
            einzug = $0; sub(/[^ \t].*/, "", einzug)
          }
          puffer[++n] = $0; istReihe[n] = 1; zeilen++
        } else if (kommentar && !aus) {
          puffer[++n] = $0; istReihe[n] = 0
        } else {
          schliesse(); zeile($0)
        }
      }
      END { schliesse() }
    ' "$datei" > "$datei.neu"
    mv "$datei.neu" "$datei"
    "$clangFormat" -i --style=file "$datei"
    echo "formatted $datei"
  done
rm -f tests/format-ausstehend.txt
