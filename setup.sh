#!/usr/bin/env bash
# Sets up a Debian 12 machine for GIORNATA, builds it, and runs the program or the tests.
#   bash setup.sh run    build and start giornata in a window
#   bash setup.sh test   build and run every test, then again under ASan and UBSan, the
#                        driver and window tests under ThreadSanitizer, the Windows build's
#                        tests under Wine, and the arm64 build's under QEMU
#   bash setup.sh dos    build GIORNATA.COM and start it in DOSBox
#   bash setup.sh windows  build GIORNATA.EXE and start it under Wine (where there is a display)
#   bash setup.sh package  build the Debian source and binary packages (into build-deb/) and the
#                          DOS release archive (into build/)
#   bash setup.sh web    build the web page and serve it on 127.0.0.1 (prints the address)
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages and what each is for (the README says the same). Building and running need
# only the first list; the tests need the second as well.
run_packages=(
  g++ make cmake                 # g++ 12, make, CMake 3.25 (build-essential would add dpkg-dev and 10 more)
  libsdl2-dev libx11-dev libxi-dev  # the desktop machine: window, pointer, audio; buttons from X itself,
                                 # the pointer's moves outside the window from XInput 2
  libpng-dev                     # saving the screen as PNG (tests, docs, the install icon)
  hershey-fonts-data             # rowmant.jhf, source of the triplex stroked font
)
# Boost.Multiprecision: the x87's extended format in software, which the toolkit computes in where
# the CPU has no x87; on x86 only the tests use it.
case "$(dpkg --print-architecture 2>/dev/null)" in
  amd64|i386) ;;
  *) run_packages+=(libboost-dev) ;;
esac
test_packages=(
  libgtest-dev libbenchmark-dev  # GoogleTest and Google Benchmark
  libboost-dev                   # the software extended type, checked against this x87
  clang libclang-rt-14-dev       # the libFuzzer target that proves clipping; the locking check
  xvfb xdotool imagemagick x11-utils  # window tests: a virtual display, a scripted pointer, screenshots
  libxtst-dev                    # window tests: a device's own motion (XTest), which a warp is not
  openbox                        # window tests under a window manager
  weston xwayland                # window tests under a Wayland compositor, and its X server
  dosbox                         # runs GIORNATA.COM and the DOS machine's tests
  qemu-system-x86                # the second PC for the DOS tests: QEMU, SeaBIOS and its VGA BIOS
  bochs bochsbios vgabios bochs-sdl  # the third: Bochs, its BIOS and VGA BIOS, SDL2 display (run on SDL's dummy driver)
  build-essential dpkg-dev debhelper  # the Debian package: dpkg-buildpackage (which requires
                                 # build-essential), dh and its CMake build
  lintian man-db devscripts      # its checks: lintian, the man page's test, hardening-check
  faketime                       # its reproducibility test: a second build with the clock moved on
  zip unzip                      # the DOS release archive
  g++-mingw-w64-x86-64-posix     # GIORNATA.EXE: mingw-w64 GCC 12 with std::thread (the posix model)
  wine wine64                    # runs the Windows build's tests
  chromium                       # the web page's tests, in a real browser (headless)
  g++-aarch64-linux-gnu          # the arm64 build: Debian's cross compiler for 64-bit ARM Linux
  qemu-user-static               # runs the arm64 build's tests (user-mode QEMU)
)
# The web page: WebAssembly, and node for the build's tools, the local server and the tests.
web_packages=(g++ make cmake hershey-fonts-data libboost-dev emscripten nodejs)

windows_packages=(
  g++ make cmake hershey-fonts-data  # the build machine's side: CMake, the triplex table's generator
  g++-mingw-w64-x86-64-posix wine wine64
)

# install_missing COMMAND PACKAGE...: installs those not installed yet, as root or through sudo;
# with neither, names them and says how to go on.
install_missing() {
  local command=$1 missing=() p
  shift
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "setup.sh: these Debian packages are missing: ${missing[*]}" >&2
      echo "setup.sh: installing them needs root, and there is no sudo here. Ask an administrator to run" >&2
      echo "    apt-get install --no-install-recommends ${missing[*]}" >&2
      echo "setup.sh: then run   bash setup.sh $command   again." >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "setup.sh: installing ${#missing[@]} Debian packages and what they depend on: ${missing[*]}"
  if ! { "${sudo[@]}" apt-get update && DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; }; then
    echo "setup.sh: could not install ${missing[*]}; once they are installed, run   bash setup.sh $command   again." >&2
    exit 1
  fi
}

# The web tests' puppeteer-core, exactly as tests/web/package-lock.json pins it (it downloads no
# browser). npm comes with some builds of nodejs and is a package of its own in Debian.
install_web_test_modules() {
  command -v npm >/dev/null || install_missing test npm
  (cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
}

# The fourth DOS PC, DOSBox-X in WebAssembly: the npm package emulators, exactly as
# tests/dos/dosx/package-lock.json pins it, into tests/dos/dosx/node_modules.
install_dosx_modules() {
  command -v npm >/dev/null || install_missing test npm
  (cd tests/dos/dosx && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
}

build() {  # build PRESET [CMAKE_BUILD_OPTION...]
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)" "$@"
}

case "${1:-}" in
  run)
    install_missing run "${run_packages[@]}"
    build default --target giornata    # the program alone: no tests, no DOS build
    exec ./build/app/giornata
    ;;
  test)
    install_missing test "${run_packages[@]}" "${test_packages[@]}" "${web_packages[@]}"
    install_web_test_modules
    install_dosx_modules
    cmake --preset default -DGIORNATA_TESTS=ON >/dev/null   # asked for: an error if they cannot be built
    build default
    ctest --preset default -j "$(nproc)"
    build asan
    ctest --preset asan -j "$(nproc)"
    build tsan                          # only what the two-thread tests need
    ctest --preset tsan -j "$(nproc)"
    build windows                       # GIORNATA.EXE and its tests, run under Wine
    ctest --preset windows -j "$(nproc)"
    build arm64                         # the headless machine and the tests for arm64, run under QEMU
    ctest --preset arm64 -j "$(nproc)"
    ;;
  dos)
    install_missing dos "${run_packages[@]}" dosbox
    build default
    cmake --build --preset default --target run-dos
    ;;
  windows)
    install_missing windows "${windows_packages[@]}"
    build windows --target giornata     # GIORNATA.EXE alone
    if [ -z "${DISPLAY:-}" ]; then
      echo "setup.sh: built build-windows/app/GIORNATA.EXE; there is no display (DISPLAY is not set) to start it on" >&2
      exit 1
    fi
    exec platform/windows/wine.sh build-windows/app/GIORNATA.EXE
    ;;
  package)
    install_missing package "${run_packages[@]}" "${test_packages[@]}"
    # From a copy of the tree in build-deb/, where dpkg-buildpackage also leaves its files.
    echo "Debian packages, in build-deb/:"
    DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=$(nproc)} packaging/build_deb.sh build-deb
    cmake --preset default >/dev/null
    cmake --build --preset default --target dos-zip -j "$(nproc)"
    echo "DOS release archive, in build/:"
    ls "$PWD"/build/giornata-*-dos.zip
    ;;
  web)
    install_missing web "${web_packages[@]}"
    build web
    exec node platform/web/serve.mjs build-web/platform/web/site "${@:2}"
    ;;
  *)
    echo "usage: bash setup.sh run|test|dos|windows|package|web" >&2
    exit 2
    ;;
esac
