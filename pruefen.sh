#!/bin/sh
# Installs on Debian 12 every package that the whole suite needs, then runs
# its steps, one CMake workflow preset each, and stops at the first that
# fails. Runs as root, or as a user who may use sudo.
set -eu
cd "$(dirname "$0")"

# One group of Debian packages per step below.
pakete="
  g++ make cmake libgtest-dev locales-all clang-format-14 clang-tidy-14 groff-base
  gcovr
  clang-14 libclang-rt-14-dev
  g++-mingw-w64-x86-64 googletest wine64
  libbenchmark-dev
  g++-aarch64-linux-gnu g++-s390x-linux-gnu g++-powerpc64le-linux-gnu g++-riscv64-linux-gnu g++-i686-linux-gnu googletest qemu-user-static
  dpkg dpkg-dev binutils lintian groff-base strip-nondeterminism
  devscripts diffoscope-minimal git
  clang-14 libc++-14-dev libc++abi-14-dev libfast-float-dev googletest
  emscripten nodejs libfast-float-dev googletest
  emscripten nodejs chromium firefox-esr webkit2gtk-driver xvfb xauth fonts-dejavu-core libfast-float-dev strip-nondeterminism
  build-essential dpkg-dev debhelper cmake libgtest-dev groff-base lintian autopkgtest diffoscope-minimal git
"
# npm for the web page's packages: Debian's nodejs comes without it, and
# NodeSource's nodejs brings its own and conflicts with Debian's npm.
command -v npm >/dev/null 2>&1 || pakete="$pakete npm"

schritte="
  test
  coverage
  test-haswell
  test-asan
  test-fuzz
  test-windows
  bench
  test-aarch64
  test-s390x
  test-ppc64le
  test-riscv64
  test-i686
  test-libcxx
  test-wasm
  test-web
  package
  package-windows
  test-reproducible
  test-debian
"

alsRoot() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt reads nothing from standard input, so what is piped in stays untouched.
alsRoot env DEBIAN_FRONTEND=noninteractive apt-get update </dev/null
# shellcheck disable=SC2086 # the list splits into package names
alsRoot env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $pakete </dev/null

for schritt in $schritte; do
  cmake --workflow --preset "$schritt"
done
