#!/usr/bin/env bash
# Times the whole program as a process and prints each figure as a ratio to
# its floor, both measured in the same run, in alternating rounds:
#   dialogue    "100\n10\n30\n\n" piped into varnolt      vs  the same input piped
#               into a program that only reads its standard input and exits
#   dlg-static  the same                                  vs  that floor linked as
#               the program is, fully static (a static PIE)
#   table       the 10,000-line table written to a pipe    vs  a program that
#               writes the same bytes from the page cache
#   long line   a 1 GiB line without line end piped in     vs  wc -l on that stream
# and the slowest 65535-byte number text of the micro-benchmarks, against
# 1 ms. No shell runs between hyperfine and the program: bench/zufuhr.c feeds
# the pipe, for the program and its floor alike. Builds the "bench" preset.
#
# Usage: bench/messen.sh [SCALE]   (SCALE multiplies the run counts; default 1,
# which takes about three minutes)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v hyperfine >/dev/null; then
    echo "hyperfine is missing (Debian: apt-get install hyperfine)" >&2
    exit 1
fi
skala=${1:-1}

cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
bin=$PWD/build/bench
varnolt=$bin/varnolt/statisch/varnolt  # the program of the Linux archive
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
protokoll=$PWD/build/bench/messen.log
: >"$protokoll"

zufuhr=$bin/bench/zufuhr

# The table's bytes, as the program writes them, for the floor to write.
"$zufuhr" '10000\n0\n1\n\n' "$varnolt" >"$arbeit/tabelle"
if [ "$(grep -c 'Jahr Restkredit' "$arbeit/tabelle")" != 10000 ]; then
    echo "the program did not print the 10,000-line table" >&2
    exit 1
fi

# messe NAME TARGET RUNS WARMUP COMMAND FLOOR-COMMAND
# Times the program and its floor in five rounds of RUNS/5 runs each, in
# turns of order, so that a change in the machine's load falls on both. Prints the
# median of the round medians of each, the median of the rounds' ratios, and
# whether that ratio meets TARGET.
messe() {
    local name=$1 ziel=$2 laeufe=$(($3 * skala / 5)) vorlauf=$4 befehl=$5 boden=$6 runde
    if [ "$laeufe" -lt 2 ]; then
        laeufe=2
    fi
    : >"$arbeit/$name.runden"
    for runde in 1 2 3 4 5; do
        # Every other round times the floor first.
        local reihe=(-n "$name" "$befehl" -n "$name-floor" "$boden")
        if [ $((runde % 2)) = 0 ]; then
            reihe=(-n "$name-floor" "$boden" -n "$name" "$befehl")
        fi
        hyperfine -N --style basic --output=pipe --warmup "$vorlauf" --runs "$laeufe" \
            --export-csv "$arbeit/$name.csv" "${reihe[@]}" >>"$protokoll" 2>&1
        # Columns: command,mean,stddev,median,user,system,min,max (seconds).
        awk -F, -v name="$name" '$1 == name { p = $4 } $1 == name "-floor" { b = $4 } END { print p, b, p / b }' \
            "$arbeit/$name.csv" >>"$arbeit/$name.runden"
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
            printf "%-10s %10.3f ms %10.3f ms %8.2fx   target %.1fx: %s\n", name, median(programm, n) * 1000,
                   median(boden, n) * 1000, v, ziel, (v <= ziel ? "met" : "MISSED")
        }' "$arbeit/$name.runden"
}

printf '%-10s %13s %13s %9s\n' "" "median" "floor median" "ratio"
messe dialogue 1.0 1000 50 \
    "'$zufuhr' '100\\n10\\n30\\n\\n' '$varnolt'" \
    "'$zufuhr' '100\\n10\\n30\\n\\n' '$bin/bench/boden_lesen'"
messe dlg-static 1.2 1000 50 \
    "'$zufuhr' '100\\n10\\n30\\n\\n' '$varnolt'" \
    "'$zufuhr' '100\\n10\\n30\\n\\n' '$bin/bench/boden_lesen_statisch'"
messe table 2.0 500 20 \
    "'$zufuhr' '10000\\n0\\n1\\n\\n' '$varnolt'" \
    "'$zufuhr' '10000\\n0\\n1\\n\\n' '$bin/bench/boden_schreiben' '$arbeit/tabelle'"
messe long-line 1.5 15 0 \
    "'$zufuhr' -n 1073741824 '$varnolt'" \
    "'$zufuhr' -n 1073741824 wc -l"

# The 65535-byte number texts of the micro-benchmarks; the slowest one counts.
"$bin/bench/mikro_bench" --benchmark_filter='BM_TextZuDouble/1[0-5]$' --benchmark_format=csv 2>>"$protokoll" |
    awk -F, '
        # Columns: name,iterations,real_time,cpu_time,time_unit,...,label,error_occurred,...
        /^"BM_TextZuDouble/ {
            if ($9 == "true") { fehler = 1 }
            ns = ($5 == "us") ? $3 * 1000 : ($5 == "ms") ? $3 * 1000000 : $3
            if (ns > langsamste) { langsamste = ns; fall = $8 }
        }
        END {
            if (fehler) { print "65535-dig  a parse gave a wrong value"; exit 1 }
            printf "%-10s %10.3f ms %10.3f ms %8.2fx   target 1.0x: %s (%s)\n", "65535-dig", langsamste / 1e6, 1,
                   langsamste / 1e6, (langsamste < 1e6 ? "met" : "MISSED"), fall
        }'
echo "hyperfine's own report: $protokoll"
