#!/bin/sh
# Installs on Debian 12 every package that the whole suite needs, then runs
# its steps in order and stops at the first that fails. Runs as root, or as
# a user who may use sudo.
set -eu
cd "$(dirname "$0")"

# The steps, in the order they run: a CMake workflow preset each, but for the
# last two, which build copies of the commit with scripts of their own. Beside
# each step, what it needs from Debian beyond the steps before it.
schritte="
  test               g++ make cmake libgtest-dev locales-all clang-format-14 clang-tidy-14 groff-base
  coverage           gcovr
  test-haswell
  test-asan
  test-fuzz          clang-14 libclang-rt-14-dev
  test-windows       g++-mingw-w64-x86-64 googletest wine64
  bench              libbenchmark-dev
  test-aarch64       g++-aarch64-linux-gnu qemu-user-static
  test-s390x         g++-s390x-linux-gnu
  test-ppc64le       g++-powerpc64le-linux-gnu
  test-riscv64       g++-riscv64-linux-gnu
  test-i686          g++-i686-linux-gnu
  test-armhf         g++-arm-linux-gnueabihf
  test-libcxx        libc++-14-dev libc++abi-14-dev libfast-float-dev
  test-wasm          emscripten nodejs
  test-web           chromium firefox-esr webkit2gtk-driver xvfb xauth fonts-dejavu-core strip-nondeterminism
                     orca speech-dispatcher xdotool dbus at-spi2-core procps
  package            dpkg dpkg-dev binutils lintian devscripts
  package-windows
  test-reproducible  diffoscope-minimal git
  test-debian        build-essential debhelper autopkgtest
"
# npm for the web page's packages: Debian's nodejs comes without it, and
# NodeSource's nodejs brings its own and conflicts with Debian's npm.
npm=""
command -v npm >/dev/null 2>&1 || npm=npm

# The step names are the words that start a row; a row that starts with
# spaces alone goes on with the packages of the step above.
namen=$(echo "$schritte" | grep -o '^  [a-z][a-z0-9-]*')
pakete="$(echo "$schritte" | sed 's/^  [a-z][a-z0-9-]*//') $npm"

alsRoot() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt reads nothing from standard input, so what is piped in stays untouched.
alsRoot env DEBIAN_FRONTEND=noninteractive apt-get update </dev/null
# shellcheck disable=SC2086 # the list splits into package names
alsRoot env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $pakete </dev/null

for schritt in $namen; do
  case $schritt in
    test-reproducible) sh tests/bau/reproduzierbar.sh ;;
    test-debian) sh tests/bau/debianpaket.sh ;;
    *) cmake --workflow --preset "$schritt" ;;
  esac
done
