#!/usr/bin/env bash
# The Debian package unpacked into a scratch folder, as dpkg would lay it out: its control data,
# the program (stripped, its libraries all named in Depends, its debug information in the
# -dbgsym package), the menu entry, every icon size, the man page and the copyright file where
# the desktop and man look for them; then the unpacked program for real under Xvfb, stepping the
# day and ending from its close box with status 0.
#   deb_test.sh DEB_DIR VERSION WORKDIR
set -euo pipefail
debdir=$1
version=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
for tool in dpkg-deb dpkg-architecture readelf man identify; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (see setup.sh)"; exit 77; }
done

arch=$(dpkg --print-architecture)
all=$(cd "$debdir" && ls -1 *.deb | tr '\n' ' ')
[ "$all" = "giornata-dbgsym_${version}_${arch}.deb giornata_${version}_${arch}.deb " ] ||
    fail "the build made these packages, not giornata and giornata-dbgsym $version: $all"
deb=$debdir/giornata_${version}_${arch}.deb
dbgsym=$debdir/giornata-dbgsym_${version}_${arch}.deb
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = giornata ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not the project's $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"

# Every file belongs to root and lies under /usr.
if dpkg-deb -c "$deb" | awk '$2 != "root/root" { bad = 1; print } END { exit !bad }'; then
    fail "files not owned by root"
fi
if dpkg-deb -c "$deb" | awk '$6 !~ /^\.\/usr\// && $6 != "./" { bad = 1; print } END { exit !bad }'; then
    fail "files outside /usr"
fi

root=$work/root
rm -rf "$work"
mkdir -p "$work"
dpkg-deb -x "$deb" "$root"

# The program, found on a PATH that holds the package's bin.
program=$(PATH=$root/usr/bin command -v giornata) || fail "giornata not on the package's PATH"
[ "$program" = "$root/usr/bin/giornata" ] || fail "giornata found at $program"
sections=$(readelf -S -W "$program")
if grep -qE '\.debug_|\.symtab' <<<"$sections"; then fail "the program is not stripped"; fi

# Its debug information is in giornata-dbgsym, where gdb looks for it: under the program's build
# id, with the debug sections the program lost.
build_id=$(readelf -n -W "$program" | sed -n 's/.*Build ID: *\([0-9a-f]*\).*/\1/p')
[ -n "$build_id" ] || fail "the program has no build id"
dpkg-deb -x "$dbgsym" "$work/dbgsym"
debug=$work/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
[ -f "$debug" ] || fail "giornata-dbgsym holds no $debug"
readelf -S -W "$debug" | grep -q '\.debug_info' || fail "$debug has no .debug_info"
[ "$(dpkg-deb -f "$dbgsym" Depends)" = "giornata (= $version)" ] || fail "giornata-dbgsym depends on $(dpkg-deb -f "$dbgsym" Depends)"

# Depends names the package of every library the program loads by name.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
depends=$(field Depends)
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for lib in $(readelf -d -W "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    owners=$(dpkg -S "*/$multiarch/$lib" 2>/dev/null | sed 's/:.*//' | sort -u) || true
    [ -n "$owners" ] || fail "no installed package holds $lib"
    found=0
    for pkg in $owners; do
        grep -qxF "$pkg" <<<"$depends_names" && found=1
    done
    [ "$found" = 1 ] || fail "$lib comes from $owners, which Depends does not name: $depends"
done
echo "Depends: $depends"

# The menu entry where the desktop looks (a data dir's applications/), starting that program.
share=$root/usr/share
entry=$share/applications/giornata.desktop
[ -f "$entry" ] || fail "no menu entry in usr/share/applications"
exec_name=$(sed -n 's/^Exec=//p' "$entry")
[ "$(PATH=$root/usr/bin command -v "${exec_name%% *}")" = "$program" ] || fail "Exec=$exec_name is not the program"
# Its icon in the hicolor theme, at every size, as PNGs of that size.
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
    [ -f "$png" ] || fail "no ${size}x${size} icon named $icon"
    [ "$(identify -format '%m %wx%h' "$png")" = "PNG ${size}x${size}" ] || fail "$png is $(identify -format '%m %wx%h' "$png")"
done

# The man page, as man finds it, in section 1, naming the project's version.
page=$(MANPATH=$share/man man -w 1 giornata) || fail "man does not find giornata(1)"
[ "$page" = "$share/man/man1/giornata.1.gz" ] || fail "man found $page"
gzip -t "$page" || fail "the man page is not gzip"
zcat "$page" | grep -q "^\.TH GIORNATA 1 .*\"giornata $version\"" || fail "the man page's title line names no version $version"
warnings=$(zcat "$page" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l - 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns: $warnings"

# The copyright file and the changelog: our licence, the fonts' acknowledgement and the version.
doc=$share/doc/giornata
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$doc/copyright" || fail "copyright is not machine-readable"
grep -qx "License: Expat" "$doc/copyright" || fail "copyright does not give the Expat licence"
grep -q "^ Permission is hereby granted, free of charge" "$doc/copyright" || fail "copyright lacks the Expat licence's text"
grep -q "originally created by Dr. A. V. Hershey" "$doc/copyright" || fail "copyright lacks the Hershey acknowledgement"
grep -q "James Hurt, Cognition, Inc., 900 Technology Park Drive" "$doc/copyright" || fail "copyright lacks James Hurt's acknowledgement"
zcat "$doc/changelog.gz" | head -n1 | grep -q "^giornata ($version) " || fail "the changelog's first entry is not $version"
echo "package: program, its debug information, menu entry, 5 icon sizes, giornata(1), copyright and changelog in place"

# The unpacked program itself, in a window.
"$here/../app/window_test.sh" "$program" "$work/window"
