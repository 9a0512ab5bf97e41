#!/bin/sh
# Builds the Debian source package (debian/) and its binary packages as a
# packager does, with dpkg-buildpackage from the upstream tarball, three
# times, in folders of different names and depths: as this user under umask
# 022, under umask 002 and, run as root, as another user (65534), and as that
# user once more under umask 022 with the nocheck profile. Each unpacks the
# sources itself, as its user and under its umask. Fails unless
#   - every build succeeds, the first two with the tests run during the build
#     and the nocheck one without building them;
#   - lintian -I --pedantic finds nothing in the .dsc, the .changes and the
#     .debs but what their override files name with a reason;
#   - the autopkgtests pass on the built packages (autopkgtest's null runner,
#     which installs them on this machine, so only as root; they are purged
#     afterwards unless they were installed before);
#   - the source package and the .debs are the same bytes in all builds (the
#     .buildinfo and .changes record each build's own environment and times,
#     and are not compared).
# The upstream tarball and debian/ are exported with modes 644 and 755
# (tar.umask), so that the source package's modes do not depend on who
# unpacks it: root's tar keeps an archive's modes, anyone else's applies the
# umask.
#
# In a git checkout it builds what is committed; a source tree without its
# history is copied as it is.
#
# Usage: tests/skripte/debianpaket.sh [COMMIT]   (default HEAD)
set -eu
quelle=$(cd "$(dirname "$0")/../.." && pwd)
cd "$quelle"
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
architektur=$(dpkg --print-architecture)
if git rev-parse --git-dir >/dev/null 2>&1; then
    commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
    # The upstream tarball: the project's files without debian/, as a release
    # of the commit would be; the same bytes from the same commit.
    urquelle() { git -c tar.umask=0022 archive --prefix="varnolt-$upstream/" "$commit" ':(exclude)debian' | gzip -9n >"$1"; }
    debian() { git -c tar.umask=0022 archive "$commit" debian >"$1"; }
else
    commit="the files of $quelle"
    urquelle() {
        tar -C "$quelle" --exclude=./build --exclude=./debian --sort=name --owner=0 --group=0 --numeric-owner \
            --mtime="@${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$quelle/debian/changelog" -STimestamp)}" --transform="s|^\.|varnolt-$upstream|" -cf - . | gzip -9n >"$1"
    }
    debian() { tar -C "$quelle" --sort=name --owner=0 --group=0 --numeric-owner --mode=go-w -cf "$1" debian; }
fi

arbeit=$(mktemp -d)
installiert=""
aufraeumen() {
    rm -rf "$arbeit"
    if [ -n "$installiert" ]; then
        # shellcheck disable=SC2086 # the list splits into package names
        env DEBIAN_FRONTEND=noninteractive apt-get purge -y $installiert >/dev/null </dev/null || true
    fi
}
trap aufraeumen EXIT
eins=$arbeit/eins
zwei=$arbeit/zweiter/lauf
ohne=$arbeit/ohne-tests
echo "source: $commit, varnolt $version"

anderer=""
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    anderer="setpriv --reuid=65534 --regid=65534 --clear-groups --"
fi
# Folder, umask, options of dpkg-buildpackage, and the user.
for lauf in "$eins 022 -us|-uc " "$zwei 002 -us|-uc $anderer" "$ohne 022 -us|-uc|-Pnocheck $anderer"; do
    ordner=$(echo "$lauf" | cut -d' ' -f1)
    maske=$(echo "$lauf" | cut -d' ' -f2)
    optionen=$(echo "$lauf" | cut -d' ' -f3 | tr '|' ' ')
    als=$(echo "$lauf" | cut -d' ' -f4-)
    mkdir -p "$ordner/.heim"
    urquelle "$ordner/varnolt_$upstream.orig.tar.gz"
    debian "$ordner/debian.tar"
    nocheck=""
    case $optionen in *nocheck*) nocheck=nocheck ;; esac
    if [ -n "$als" ]; then
        chmod 755 "$arbeit" "$(dirname "$ordner")"
        chown -R 65534:65534 "$ordner"
    fi
    echo "dpkg-buildpackage $optionen in $ordner at $(date -u +%H:%M:%S), umask $maske${als:+, as user 65534}"
    # shellcheck disable=SC2086 # $als and $optionen split into words
    if ! (umask "$maske" && cd "$ordner" &&
        HOME=$ordner/.heim DEB_BUILD_OPTIONS="parallel=4 $nocheck" $als sh -c '
            tar -xzf "varnolt_$1.orig.tar.gz" && tar -xf debian.tar -C "varnolt-$1" && rm debian.tar &&
            cd "varnolt-$1" && shift && dpkg-buildpackage "$@"' sh "$upstream" $optionen) \
        >"$ordner.log" 2>&1 </dev/null; then
        cat "$ordner.log"
        echo "the build in $ordner failed" >&2
        exit 1
    fi
done

# The tests ran during the first two builds, and the nocheck build built none.
for ordner in "$eins" "$zwei"; do
    grep -E '^[0-9]+% tests passed' "$ordner.log" || {
        echo "no tests ran in the build in $ordner" >&2
        exit 1
    }
done
if grep -Eq 'tests passed|GTest|unit_tests' "$ohne.log"; then
    echo "the nocheck build built or ran tests:" >&2
    grep -E 'tests passed|GTest|unit_tests' "$ohne.log" >&2
    exit 1
fi

aenderungen=$eins/varnolt_${version}_$architektur.changes
echo "lintian -I --pedantic:"
lintian -I --pedantic --fail-on error,warning,info,pedantic "$eins/varnolt_$version.dsc" "$aenderungen" \
    "$eins"/*.deb
echo "lintian: clean"

if [ "$(id -u)" -eq 0 ]; then
    for paket in varnolt libeinundausgabe-dev; do
        dpkg-query -W -f '${Status}' "$paket" 2>/dev/null | grep -q 'ok installed' || installiert="$installiert $paket"
    done
    autopkgtest "$aenderungen" -- null
else
    echo "autopkgtest: skipped, its null runner installs the packages and needs root"
fi

status=0
# vergleiche FILE OTHER WHICH: the same bytes in the build OTHER lies in.
vergleiche() {
    a=$(sha256sum <"$1" | cut -d' ' -f1)
    if cmp -s "$1" "$2"; then
        echo "same:   $a  $(basename "$1") ($3)"
    else
        echo "DIFFER: $a  $(sha256sum <"$2" | cut -d' ' -f1)  $1 $2"
        status=1
        if command -v diffoscope >/dev/null; then
            { diffoscope --text - "$1" "$2" || true; } | head -n 200
        fi
    fi
}
for datei in "$eins"/*.dsc "$eins"/*.tar.* "$eins"/*.deb "$eins"/*.ddeb; do
    [ -e "$datei" ] || continue
    vergleiche "$datei" "$zwei/$(basename "$datei")" "second build"
    vergleiche "$datei" "$ohne/$(basename "$datei")" "nocheck build"
done
exit $status
