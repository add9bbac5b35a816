#!/usr/bin/env bash
# Builds the packages a second time, from the first build's source package unpacked in another
# folder (as a Debian repository builds it: all it needs must be in there), with the clock 400 days
# on (faketime), another time zone, locale and umask, and compares what it makes with the first
# build's, byte for byte: the source package and both binary packages. A date or time of the build,
# or its folder, leaking into a package fails it. On a difference, says which file inside differs.
#   reproducible_test.sh FIRST_DIR SECOND_DIR SOURCE_DIR
set -euo pipefail
first=$1 second=$2 src=$3
fail() { echo "FAIL: $*"; exit 1; }
command -v faketime >/dev/null || { echo "SKIP: faketime is not installed (see setup.sh)"; exit 77; }

version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
files=("giornata_$version.dsc" "giornata_$version.tar.xz" "giornata_${version}_$arch.deb" "giornata-dbgsym_${version}_$arch.deb")
for f in "${files[@]}"; do [ -f "$first/$f" ] || fail "the first build made no $f"; done

# A longer path than the first build's, so a path of the build can not hide by being the same size.
rm -rf "$second"
out=$second/a/longer/folder
mkdir -p "$out"
dpkg-source -x "$first/giornata_$version.dsc" "$second/source" >/dev/null || fail "dpkg-source -x failed"
(umask 0002 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 faketime -f +400d \
    "$src/packaging/build_deb.sh" "$out" "$second/source") >/dev/null || fail "the second build failed"

# What differs between two packages: their control fields, their file lists, then each file's bytes.
explain() {  # explain DEB1 DEB2
    local a=$second/explain/first b=$second/explain/second
    rm -rf "$second/explain"
    mkdir -p "$a" "$b"
    diff <(dpkg-deb -I "$1") <(dpkg-deb -I "$2") || true
    diff <(dpkg-deb -c "$1") <(dpkg-deb -c "$2") || true
    dpkg-deb -R "$1" "$a"
    dpkg-deb -R "$2" "$b"
    diff -rq "$a" "$b" || true
}
same=1
for f in "${files[@]}"; do
    if cmp -s "$first/$f" "$out/$f"; then
        echo "same: $f (sha256 $(sha256sum <"$out/$f" | cut -c1-16)...)"
    else
        same=0
        echo "differs: $f"
        case "$f" in *.deb) explain "$first/$f" "$out/$f" ;; esac
    fi
done
[ "$same" = 1 ] || fail "two builds of the same tree made different packages"
echo "two builds, 400 days and a folder apart, made the same ${#files[@]} files"
