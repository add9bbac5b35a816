#!/usr/bin/env bash
# Sets up a Debian 12 machine for GIORNATA, builds it, and runs the program or the tests.
#   bash setup.sh run    build and start giornata in a window
#   bash setup.sh test   build and run every test, then again under ASan and UBSan, and the
#                        driver and window tests under ThreadSanitizer
#   bash setup.sh dos    build GIORNATA.COM and start it in DOSBox
#   bash setup.sh package  build the Debian package and the DOS release archive
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages and what each is for (the README says the same).
packages=(
  build-essential cmake          # g++ 12, make, CMake 3.25
  libsdl2-dev libx11-dev         # the desktop machine: window, pointer, audio; buttons from X itself
  libpng-dev                     # saving the screen as PNG (tests, docs, the install icon)
  hershey-fonts-data             # rowmant.jhf, source of the triplex stroked font
  libgtest-dev libbenchmark-dev  # GoogleTest and Google Benchmark
  clang libclang-rt-14-dev       # the libFuzzer target that proves clipping
  xvfb xdotool imagemagick x11-utils  # window tests: a virtual display, a scripted pointer, screenshots
  openbox                        # window tests under a window manager
  dosbox                         # runs GIORNATA.COM and the DOS machine's tests
  qemu-system-x86                # the second PC for the DOS tests: QEMU, SeaBIOS and its VGA BIOS
  bochs bochsbios vgabios bochs-sdl  # the third: Bochs, its BIOS and VGA BIOS, SDL2 display (run on SDL's dummy driver)
  dpkg-dev lintian man-db        # the Debian package: dpkg-shlibdeps, its checker, the man page's test
  zip unzip                      # the DOS release archive
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

build() {  # build PRESET
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$(nproc)"
}

case "${1:-}" in
  run)
    install_missing
    build default
    exec ./build/app/giornata
    ;;
  test)
    install_missing
    build default
    ctest --preset default -j "$(nproc)"
    build asan
    ctest --preset asan -j "$(nproc)"
    build tsan                          # only what the two-thread tests need
    ctest --preset tsan -j "$(nproc)"
    ;;
  dos)
    install_missing
    build default
    cmake --build --preset default --target run-dos
    ;;
  package)
    install_missing
    build default
    cmake --build --preset default --target package
    ls build/giornata_*.deb build/giornata-*-dos.zip
    ;;
  *)
    echo "usage: bash setup.sh run|test|dos|package" >&2
    exit 2
    ;;
esac
