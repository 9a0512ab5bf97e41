#!/bin/sh
# Builds the web page (preset "web") and measures it in headless Chromium
# with its CPU throttled as on a slow phone, beside the pages of earlier
# commits (VERGLEICH, by default the last one with the terminal emulator),
# each built from that commit's files in build/seite-vergleich/COMMIT: the
# sizes, the time from loading to the first prompt, from the Return of the
# last answer to the last line of the 10,000-line table, and of a pasted
# megabyte and 100 KB of lines, each beside its target
# (bench/seite_messen.mjs, run from here with the page's test modules of the
# build, which find its npm packages). Needs what the step test-web needs;
# the build's tests are on, as those modules are theirs.
# Usage: bench/seite.sh [RUNDEN [DROSSEL [VERGLEICH...]]]
#        (default 7 runs of each page, alternating, 4 times slower, ce11fd7)
set -eu
cd "$(dirname "$0")/.."
runden=${1:-7}
drossel=${2:-4}
if [ $# -gt 2 ]; then
  shift 2
else
  set -- ce11fd7
fi
cmake --preset web -DBUILD_TESTING=ON >/dev/null
cmake --build --preset web --parallel 4 >/dev/null
seiten=
for vergleich in "$@"; do
  alt=build/seite-vergleich/$vergleich
  if [ ! -f "$alt/build/web/varnolt.html" ]; then
    rm -rf "$alt"
    mkdir -p "$alt"
    git archive "$vergleich" | tar -x -C "$alt"
    (cd "$alt" && cmake --preset web -DBUILD_TESTING=OFF >/dev/null && cmake --build --preset web --parallel 4 --target seite >/dev/null)
  fi
  seiten="$seiten $alt/build/web/varnolt.html"
done
# shellcheck disable=SC2086 # the pages' paths hold no blanks
node bench/seite_messen.mjs build/web/web/npm/pruefung "$runden" "$drossel" build/web/varnolt.html $seiten
