#!/usr/bin/env bash
# Makes the Debian package of the build, as `cpack -G DEB` does, into a folder of its own, so
# nothing of the build's own packaging folders is touched.
#   build_deb.sh BUILD_DIR OUTDIR
set -euo pipefail
build=$1
out=$2
for tool in cpack dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (see setup.sh)"; exit 77; }
done
rm -rf "$out"
mkdir -p "$out"
# With a Makefile build, cpack first builds the tree's preinstall target. A test packs what the
# build made and must not build while other tests run, so cpack is told the tree came from a
# generator without that step; it installs from the build tree all the same.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" -D CPACK_CMAKE_GENERATOR=Ninja >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    echo "FAIL: cpack"
    exit 1
}
ls "$out"/*.deb
