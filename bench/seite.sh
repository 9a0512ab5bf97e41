#!/bin/sh
# Builds the web page (preset "web") and measures it in headless Chromium
# with its CPU throttled as on a slow phone: its size, the time from loading
# to the first prompt, and from the Return of the last answer to the last
# line of the 10,000-line table, each beside its target
# (bench/seite_messen.mjs, run from here with the page's test modules of
# the build, which find its npm packages). Needs what the step test-web
# needs; the build's tests are on, as those modules are theirs.
# Usage: bench/seite.sh [RUNDEN [DROSSEL]]   (default 5 runs, 4 times slower)
set -eu
cd "$(dirname "$0")/.."
cmake --preset web -DBUILD_TESTING=ON >/dev/null
cmake --build --preset web --parallel 6 >/dev/null
node bench/seite_messen.mjs build/web/varnolt.html build/web/web/npm/pruefung "${1:-5}" "${2:-4}"
