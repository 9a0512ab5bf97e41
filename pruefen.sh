#!/bin/sh
# Runs the suite on Debian 12: its steps in order, each after installing what
# it needs, and stops at the first that fails. A step whose packages Debian
# does not have is skipped, with the reason, and the others run. Runs as
# root, or as a user who may use sudo.
#
#   sh pruefen.sh              every step
#   sh pruefen.sh STEP...      these steps alone, e.g. test-aarch64
#   sh pruefen.sh --liste      each step with its packages, one a line
#   sh pruefen.sh --prozessoren  the table of processors below
set -eu
cd "$(dirname "$0")"

# The steps, in the order they run: a CMake workflow preset each, but for
# the cross builds (below) and the last two, which build copies of the
# commit with scripts of their own. Beside each step, what it needs from
# Debian beyond the step test; a row that starts with spaces alone goes on
# with the packages of the step above, and @STEP stands for the packages of
# that step. The row test-<prozessor> stands for a step for each row of the
# processors' table, in its order.
schritte="
  test               g++ make cmake libgtest-dev locales-all clang-format-14 clang-tidy-14 groff-base
  coverage           gcovr
  test-haswell
  test-asan
  test-fuzz          clang-14 libclang-rt-14-dev
  test-windows       g++-mingw-w64-x86-64 googletest wine64
  bench              libbenchmark-dev
  test-<prozessor>   g++-<tripel> googletest qemu-user-static
  test-libcxx        libc++-14-dev libc++abi-14-dev libfast-float-dev clang-14 googletest
  test-wasm          emscripten nodejs libfast-float-dev googletest
  test-web           chromium firefox-esr webkit2gtk-driver xvfb xauth fonts-dejavu-core strip-nondeterminism
                     orca speech-dispatcher xdotool dbus at-spi2-core procps emscripten nodejs libfast-float-dev
  package            dpkg dpkg-dev binutils lintian devscripts strip-nondeterminism
  package-windows    g++-mingw-w64-x86-64 googletest wine64 strip-nondeterminism
  test-reproducible  diffoscope-minimal git @package @package-windows @test-web
  test-debian        build-essential debhelper autopkgtest git @package
"

# Linux on other processors: the step test-<name> cross-builds with Debian's
# g++-<tripel> and runs every test under qemu-<qemu>-static (the preset
# "quer", cmake/linux-gnu.cmake). <uname> is the processor as Linux names it
# (uname -m); its Debian architecture is in paket/DebianArchitektur.cmake
# where it is not <uname>.
#   <name>  <tripel>                <uname>   <qemu>
prozessoren="
  aarch64   aarch64-linux-gnu       aarch64   aarch64
  s390x     s390x-linux-gnu         s390x     s390x
  ppc64le   powerpc64le-linux-gnu   ppc64le   ppc64le
  riscv64   riscv64-linux-gnu       riscv64   riscv64
  i686      i686-linux-gnu          i686      i386
  armhf     arm-linux-gnueabihf     armv7l    arm
"

# Each step on one line, "name package...": the rows joined, the cross
# builds spelt out and each @step replaced by that step's packages.
liste() {
  echo "$schritte" | awk -v prozessoren="$prozessoren" '
    /^  [a-z]/ { n++; zeile[n] = $0; sub(/^ +/, "", zeile[n]); next }
    /^ +[a-z]/ { sub(/^ +/, " "); zeile[n] = zeile[n] $0 }
    END {
      z = split(prozessoren, tabelle, "\n")
      for (i = 1; i <= n; i++) {
        split(zeile[i], f)
        if (f[1] != "test-<prozessor>") { m++; schritt[m] = zeile[i]; pakete[f[1]] = substr(zeile[i], length(f[1]) + 1); continue }
        for (j = 1; j <= z; j++) {
          if (split(tabelle[j], p) != 4) continue
          s = zeile[i]; gsub(/<prozessor>/, p[1], s); gsub(/<tripel>/, p[2], s)
          m++; schritt[m] = s
        }
      }
      for (i = 1; i <= m; i++) {
        k = split(schritt[i], f); s = f[1]
        for (j = 2; j <= k; j++) s = s " " (f[j] ~ /^@/ ? substr(pakete[substr(f[j], 2)], 2) : f[j])
        $0 = s; $1 = $1; print
      }
    }'
}

alsRoot() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The packages of the list that Debian has none of: apt offers no version.
fehlend() {
  for paket in "$@"; do
    if ! apt-cache policy "$paket" 2>/dev/null | grep -q '^  Candidate: [^(]'; then
      printf ' %s' "$paket"
    fi
  done
}

# apt reads nothing from standard input, so what is piped in stays untouched.
installiere() {
  alsRoot env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 "$@" </dev/null
}

fuehreAus() {
  schritt=$1
  case $schritt in
    test-reproducible) sh tests/skripte/reproduzierbar.sh ;;
    test-debian) sh tests/skripte/debianpaket.sh ;;
    *)
      # a cross build: its row of the processors' table
      zeile=$(echo "$prozessoren" | awk -v name="${schritt#test-}" '$1 == name')
      if [ -n "$zeile" ]; then
        # shellcheck disable=SC2086 # the row splits into its four fields
        set -- $zeile
        VARNOLT_ZIEL=$1 VARNOLT_ZIEL_TRIPEL=$2 VARNOLT_ZIEL_PROZESSOR=$3 VARNOLT_ZIEL_QEMU=$4 \
          cmake --workflow --preset test-quer
      else
        cmake --workflow --preset "$schritt"
      fi
      ;;
  esac
}

case ${1-} in
  --liste) liste; exit 0 ;;
  --prozessoren) echo "$prozessoren" | grep .; exit 0 ;;
esac

alle=$(liste)
grundpakete=$(echo "$alle" | awk 'NR == 1 { $1 = ""; print }')
if [ $# -eq 0 ]; then
  # shellcheck disable=SC2046 # the step names are words
  set -- $(echo "$alle" | awk '{ print $1 }')
fi
for schritt in "$@"; do
  if ! echo "$alle" | awk -v s="$schritt" '$1 == s { gefunden = 1 } END { exit !gefunden }'; then
    echo "pruefen.sh: no step $schritt; the steps: $(echo "$alle" | awk '{ print $1 }' | tr '\n' ' ')" >&2
    exit 2
  fi
done

# npm beside nodejs, for the web page's packages: Debian's nodejs comes
# without it, and NodeSource's nodejs brings its own and conflicts with
# Debian's npm.
npm=""
command -v npm >/dev/null 2>&1 || npm=npm

alsRoot env DEBIAN_FRONTEND=noninteractive apt-get update </dev/null
uebersprungen=""
for schritt in "$@"; do
  pakete="$grundpakete $(echo "$alle" | awk -v s="$schritt" '$1 == s { $1 = ""; print }')"
  case " $pakete " in
    *" nodejs "*) pakete="$pakete $npm" ;;
  esac
  # shellcheck disable=SC2086 # the list splits into package names
  fehlt=$(fehlend $pakete)
  if [ -n "$fehlt" ]; then
    echo "pruefen.sh: $schritt skipped: Debian has no package$fehlt" >&2
    uebersprungen="$uebersprungen
  $schritt: Debian has no package$fehlt"
    continue
  fi
  echo "pruefen.sh: $schritt" >&2
  # shellcheck disable=SC2086 # the list splits into package names
  installiere $pakete
  fuehreAus "$schritt"
done
if [ -n "$uebersprungen" ]; then
  echo "pruefen.sh: every step passed but those skipped:$uebersprungen" >&2
fi
