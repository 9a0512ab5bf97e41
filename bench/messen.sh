#!/usr/bin/env bash
# Times the whole program as a process and prints each figure as a ratio to
# its floor, both measured in the same run, in alternating runs pinned to one
# core (bench/takt.c: posix_spawn and wait4, several copies of each program,
# each evicted from the page cache and run once first, as an installed
# program sits there):
#   start-up   "100\n10\n30\n\n" into varnolt          vs  a static PIE in C making
#                                                          the same reads and writes
#   dialogue   the same                                vs  a C program that only reads
#                                                          its input (linked dynamically)
#   table      "10000\n0\n1\n\n" into varnolt, the     vs  cat of the same bytes
#              10,000-line table, to /dev/null
#   long line  a 1 GiB line without line end piped in  vs  wc -l on that stream
# and the slowest 65535-byte number text of the micro-benchmarks, against
# 1 ms. The program is the one of the Linux archive (statisch/varnolt).
# First the rendering of amounts is checked in full against its exact
# reference (tests/einheit/betrag_pruefen.cpp): 10^7 halfway points, 10^8 random bit
# patterns. Builds the "bench" preset.
#
# Usage: bench/messen.sh [SCALE]   (SCALE multiplies the run counts; default 1,
# which takes about three minutes). VARNOLT_KERN names the core to pin to
# (default: the last one).
set -euo pipefail
cd "$(dirname "$0")/.."

skala=${1:-1}
kern=${VARNOLT_KERN:-$(($(nproc) - 1))}

cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
bin=$PWD/build/bench
varnolt=$bin/varnolt/statisch/varnolt
takt=$bin/bench/takt
# The copies of the programs lie beside the build, on its disk: a tmpfs
# keeps files in memory and cannot evict them.
arbeit=$(mktemp -d "$bin/messen.XXXXXX")
trap 'rm -rf "$arbeit"' EXIT
export TMPDIR=$arbeit

# The rendering of amounts, in full, in as many shares as there are cores.
anteile=$(nproc)
prozesse=()
for ((teil = 0; teil < anteile; ++teil)); do
    "$bin/tests/betrag_pruefen" 10000000 100000000 1 "$teil" "$anteile" >"$arbeit/pruefung.$teil" &
    prozesse+=($!)
done
pruefung=0
for prozess in "${prozesse[@]}"; do
    wait "$prozess" || pruefung=1
done
if [ "$pruefung" != 0 ] || grep -qv ' 0 different$' "$arbeit"/pruefung.*; then
    cat "$arbeit"/pruefung.* >&2
    echo "amounts: the rendering differs from the exact reference" >&2
    exit 1
fi
awk '{ n += $1 } END { printf "amounts    %d checked against the exact reference, all the same\n", n }' "$arbeit"/pruefung.*

# The table's bytes, as the program writes them, for cat.
printf '10000\n0\n1\n\n' | "$varnolt" >"$arbeit/tabelle"
if [ "$(grep -c 'Jahr Restkredit' "$arbeit/tabelle")" != 10000 ]; then
    echo "the program did not print the 10,000-line table" >&2
    exit 1
fi

# messe NAME TARGET RUNS COPIES INPUT PROGRAM... -- FLOOR...
# Five rounds of `takt`, each RUNS/5 times every copy of the program and of
# its floor; prints the median of the rounds' means of each, the median of
# the rounds' ratios, and whether that ratio meets TARGET.
messe() {
    local name=$1 ziel=$2 laeufe=$(($3 * skala / 5)) kopien=$4 eingabe=$5 runde
    shift 5
    if [ "$laeufe" -lt 1 ]; then
        laeufe=1
    fi
    : >"$arbeit/$name.runden"
    for runde in 1 2 3 4 5; do
        taskset -c "$kern" "$takt" -n "$laeufe" -k "$kopien" -e "$eingabe" -- "$@" >>"$arbeit/$name.runden"
    done
    awk -v name="$name" -v ziel="$ziel" '
        function median(werte, n,    i, j, t) {
            for (i = 2; i <= n; ++i) {
                for (j = i; j > 1 && werte[j - 1] > werte[j]; --j) { t = werte[j]; werte[j] = werte[j - 1]; werte[j - 1] = t }
            }
            return n % 2 ? werte[(n + 1) / 2] : (werte[n / 2] + werte[n / 2 + 1]) / 2
        }
        { ++n; programm[n] = $1; boden[n] = $2; verhaeltnis[n] = $3 }
        END {
            v = median(verhaeltnis, n)
            printf "%-10s %10.3f ms %10.3f ms %8.3fx   target %.2fx: %s\n", name, median(programm, n) / 1000,
                   median(boden, n) / 1000, v, ziel, (v <= ziel ? "met" : "MISSED")
        }' "$arbeit/$name.runden"
}

printf '%-10s %13s %13s %9s\n' "" "mean" "floor mean" "ratio"
messe start-up 1.10 2500 4 '100\n10\n30\n\n' "$varnolt" -- "$bin/bench/boden_dialog"
messe dialogue 1.0 1000 4 '100\n10\n30\n\n' "$varnolt" -- "$bin/bench/boden_lesen"
messe table 0.70 1000 4 '10000\n0\n1\n\n' "$varnolt" -- cat "$arbeit/tabelle"
messe tbl-static 1.5 500 4 '10000\n0\n1\n\n' "$varnolt" -- "$bin/bench/boden_schreiben_statisch" "$arbeit/tabelle"
messe long-line 1.5 10 0 '' "$bin/bench/zufuhr" -n 1073741824 "$varnolt" -- "$bin/bench/zufuhr" -n 1073741824 wc -l

# The 65535-byte number texts of the micro-benchmarks; the slowest one counts.
"$bin/bench/mikro_bench" --benchmark_filter='BM_TextZuDouble/1[0-5]$' --benchmark_format=csv 2>/dev/null |
    awk -F, '
        # Columns: name,iterations,real_time,cpu_time,time_unit,...,label,error_occurred,...
        /^"BM_TextZuDouble/ {
            if ($9 == "true") { fehler = 1 }
            ns = ($5 == "us") ? $3 * 1000 : ($5 == "ms") ? $3 * 1000000 : $3
            if (ns > langsamste) { langsamste = ns; fall = $8 }
        }
        END {
            if (fehler) { print "65535-dig  a parse gave a wrong value"; exit 1 }
            printf "%-10s %10.3f ms %10.3f ms %8.3fx   target 1.00x: %s (%s)\n", "65535-dig", langsamste / 1e6, 1,
                   langsamste / 1e6, (langsamste < 1e6 ? "met" : "MISSED"), fall
        }'

# The sizes that start-up depends on: the program's code and read-only data
# (text) against its floor's.
size "$varnolt" "$bin/bench/boden_dialog" | awk 'NR > 1 { printf "text       %8d bytes  %s\n", $1, $6 }'
