#!/usr/bin/env bash
# Builds the Debian source package and the binary packages (giornata and giornata-dbgsym) with
# dpkg-buildpackage, from a copy of the source tree made in OUTDIR: dpkg-buildpackage writes its
# files beside the tree it builds, so they land in OUTDIR and nothing lands in the checkout or
# beside it. The copy is what git tracks, as the working tree has it, and files git would add;
# outside a git checkout, the tree without its build folders.
#   build_deb.sh OUTDIR [SOURCE_DIR]
# DEB_BUILD_OPTIONS passes through as Debian's build tools read it (parallel=N, nocheck, ...).
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: build_deb.sh OUTDIR [SOURCE_DIR]" >&2; exit 2; }
out=$1
src=$(cd "${2:-$(dirname "$0")/..}" && pwd)
for tool in dpkg-buildpackage dpkg-parsechangelog dh; do
    command -v "$tool" >/dev/null || { echo "build_deb.sh: $tool is not installed (bash setup.sh test installs it)" >&2; exit 77; }
done
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
mkdir -p "$out"
out=$(cd "$out" && pwd)
case "$out/" in
    "$src/"|"$src/debian/"*) echo "build_deb.sh: OUTDIR must be a folder of its own, not $out" >&2; exit 2 ;;
esac
tree=$out/giornata-$version
# Only what a build of this version leaves, never the folder as a whole.
rm -rf "$tree" "$out"/giornata_"$version"* "$out"/giornata-dbgsym_"$version"* "$out/build.log"
mkdir -p "$tree"
# An OUTDIR inside the tree is left out of the copy, or the copy would take in itself.
inside=// leave_out=()
case "$out" in "$src"/*) inside=${out#"$src"/}/ leave_out=(--exclude="./${out#"$src"/}") ;; esac
if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ]; then
    git -C "$src" ls-files -z --cached --others --exclude-standard >"$out/files"
    while IFS= read -r -d '' f; do
        [ -e "$src/$f" ] && [ "${f#"$inside"}" = "$f" ] && printf '%s\0' "$f"
    done <"$out/files" | tar -C "$src" --null -T - -cf - | tar -C "$tree" -xf -
    rm "$out/files"
else
    tar -C "$src" --exclude='./build*' --exclude='./obj-*' --exclude=./.git "${leave_out[@]}" -cf - . |
        tar -C "$tree" -xf -
fi
# The copy's modes as git records them (executable or not), not as this checkout's umask left
# them: the source package holds them.
find "$tree" -type d -exec chmod 755 {} +
find "$tree" -type f -perm /111 -exec chmod 755 {} +
find "$tree" -type f ! -perm /111 -exec chmod 644 {} +
if ! (cd "$tree" && dpkg-buildpackage -us -uc) >"$out/build.log" 2>&1; then
    tail -n 60 "$out/build.log"
    echo "build_deb.sh: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
fi
rm -rf "$tree"
shopt -s nullglob
made=("$out"/giornata_"$version"* "$out"/giornata-dbgsym_"$version"*)
printf '%s\n' "${made[@]}"
