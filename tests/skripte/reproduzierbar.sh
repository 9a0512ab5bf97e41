#!/bin/sh
# Builds one commit twice, each time from a fresh copy (git archive) in a
# folder of its own, one build after the other, with SOURCE_DATE_EPOCH set
# to the commit's time, and fails unless every result is the same bytes in
# both builds. For each result it prints its SHA-256 from both builds; where
# they differ, diffoscope (Debian: diffoscope-minimal) shows why.
#
# In a git checkout it builds what is committed: changes not yet committed
# are not in the copies. A source tree without its history (an unpacked
# archive) is copied as it is, less its build folder, with SOURCE_DATE_EPOCH
# as set, or else the time of its newest file.
#
# Usage: tests/skripte/reproduzierbar.sh [COMMIT]   (default HEAD)
set -eu
quelle=$(cd "$(dirname "$0")/../.." && pwd)
if git -C "$quelle" rev-parse --git-dir >/dev/null 2>&1; then
    commit=$(git -C "$quelle" rev-parse --verify "${1:-HEAD}^{commit}")
    SOURCE_DATE_EPOCH=$(git -C "$quelle" log -1 --format=%ct "$commit")
    kopiere() { git -C "$quelle" archive "$commit" | tar -x -C "$1"; }
    version=$(git -C "$quelle" show "$commit:CMakeLists.txt" | sed -n 's/^project(varnolt VERSION \([0-9.]*\).*/\1/p')
else
    commit="the files of $quelle"
    SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(find "$quelle" -path "$quelle/build" -prune -o -type f -printf '%T@\n' |
        sort -n | tail -n 1 | cut -d. -f1)}
    kopiere() { tar -C "$quelle" --exclude=./build -cf - . | tar -x -C "$1"; }
    version=$(sed -n 's/^project(varnolt VERSION \([0-9.]*\).*/\1/p' "$quelle/CMakeLists.txt")
fi
export SOURCE_DATE_EPOCH

# What each copy builds, and the files compared, relative to the copy.
# The release packages, as the workflows "package", "package-windows" and
# "test-web" make them, without their tests.
bauen='for preset in package package-windows web; do
    cmake --preset $preset -DBUILD_TESTING=OFF &&
    cmake --build --preset $preset --parallel 6 &&
    cpack --preset $preset || exit 1
done'
ergebnisse="
  build/package/varnolt/varnolt
  build/package/varnolt/statisch/varnolt
  build/package/pakete/varnolt-$version-Linux-x86_64.tar.gz
  build/package/pakete/varnolt_${version}_amd64.deb
  build/package-windows/varnolt/varnolt.exe
  build/package-windows/pakete/varnolt-$version-win64.zip
  build/web/varnolt.html
  build/web/pakete/varnolt-$version-web.zip
"

# The second copy lies on another file system where there is one at hand
# (/dev/shm, a tmpfs), since file systems list a folder's files in orders of
# their own.
arbeit=$(mktemp -d)
anderswo=$arbeit
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    anderswo=$(mktemp -d /dev/shm/varnolt.XXXXXX)
fi
trap 'rm -rf "$arbeit" "$anderswo"' EXIT
# Two folders of different names and depths: no path may reach the bytes.
eins=$arbeit/eins
zwei=$anderswo/zweiter/lauf
echo "source: $commit, SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"
# The second build also runs under another umask, as another builder's may
# be: the packages must not take their files' modes from it. Run as root, it
# also runs as another user (nobody's ids, 65534), whose ids must not reach
# the packages either.
anderer=""
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    anderer="setpriv --reuid=65534 --regid=65534 --clear-groups --"
fi
for lauf in "$eins 022 " "$zwei 002 $anderer"; do
    kopie=$(echo "$lauf" | cut -d' ' -f1)
    maske=$(echo "$lauf" | cut -d' ' -f2)
    als=$(echo "$lauf" | cut -d' ' -f3-)
    mkdir -p "$kopie/.heim"
    kopiere "$kopie"
    if [ -n "$als" ]; then
        chmod 755 "$arbeit" "$anderswo" "$(dirname "$kopie")"
        chown -R 65534:65534 "$kopie"
    fi
    echo "building in $kopie at $(date -u +%H:%M:%S), umask $maske${als:+, as user 65534}"
    # shellcheck disable=SC2086 # $als splits into the command's words
    if ! (umask "$maske" && cd "$kopie" && HOME=$kopie/.heim $als sh -c "$bauen") >"$kopie.log" 2>&1 </dev/null; then
        cat "$kopie.log"
        echo "the build in $kopie failed" >&2
        exit 1
    fi
done

status=0
for datei in $ergebnisse; do
    a=$(sha256sum <"$eins/$datei" | cut -d' ' -f1)
    b=$(sha256sum <"$zwei/$datei" | cut -d' ' -f1)
    if cmp -s "$eins/$datei" "$zwei/$datei"; then
        echo "same:   $a  $datei"
    else
        echo "DIFFER: $a  $b  $datei"
        status=1
        if command -v diffoscope >/dev/null; then
            # Its first lines tell where; the rest would flood the log.
            { diffoscope --text - "$eins/$datei" "$zwei/$datei" || true; } | head -n 200
        else
            echo "(diffoscope is missing: Debian diffoscope-minimal shows why)"
        fi
    fi
done
exit $status
