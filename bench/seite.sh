#!/bin/sh
# Builds the web page (preset "web") and measures it in headless Chromium:
# its size, the time from loading to the first prompt, and from the Return
# of the last answer to the last line of the 10,000-line table
# (bench/seite_messen.mjs). Needs what the step test-web needs.
# Usage: bench/seite.sh [RUNDEN]   (default 5)
set -eu
cd "$(dirname "$0")/.."
cmake --preset web >/dev/null
cmake --build --preset web --parallel 6 >/dev/null
node bench/seite_messen.mjs build/web/varnolt.html build/web/web/npm/pruefung "${1:-5}"
