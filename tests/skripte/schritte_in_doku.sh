#!/bin/sh
# Fails unless the developer docs name the steps and processors of
# pruefen.sh as its tables have them: the steps' table of docs/Entwicklung.md
# every step in order, and the processors' table of docs/Prozessoren.md each
# processor run under qemu with its step and emulator, in order. Shows the
# difference. Run with sh, from anywhere.
set -eu
quellen=$(cd "$(dirname "$0")/../.." && pwd)
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
status=0

# A table row's cells, without the bars and the code quotes: "| `test` | …"
sh "$quellen/pruefen.sh" --liste | awk '{ print $1 }' >"$arbeit/schritte"
awk -F'|' '/^\| `[a-z0-9-]+`/ { gsub(/[` ]/, "", $2); print $2 }' "$quellen/docs/Entwicklung.md" >"$arbeit/entwicklung"
if ! diff -u "$arbeit/schritte" "$arbeit/entwicklung" >"$arbeit/unterschied"; then
  echo "docs/Entwicklung.md's steps are not those of pruefen.sh (--- pruefen.sh, +++ the docs):" >&2
  cat "$arbeit/unterschied" >&2
  status=1
fi

sh "$quellen/pruefen.sh" --prozessoren | awk '{ print "test-" $1, "qemu-" $4 "-static" }' >"$arbeit/prozessoren"
awk -F'|' '$6 ~ /`qemu-[a-z0-9_]+-static`/ {
    schritt = $5; lauf = $6; gsub(/[` ]/, "", schritt); sub(/.*`qemu-/, "qemu-", lauf); sub(/`.*/, "", lauf)
    print schritt, lauf }' "$quellen/docs/Prozessoren.md" >"$arbeit/doku"
if ! diff -u "$arbeit/prozessoren" "$arbeit/doku" >"$arbeit/unterschied"; then
  echo "docs/Prozessoren.md's processors under qemu are not those of pruefen.sh (--- pruefen.sh, +++ the docs):" >&2
  cat "$arbeit/unterschied" >&2
  status=1
fi
[ $status -ne 0 ] || echo "the docs name every step and processor of pruefen.sh"
exit $status
