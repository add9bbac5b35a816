#!/usr/bin/env bash
# cmake --install into a scratch prefix puts the program, its menu entry and its icons where a
# desktop looks for them, and the icons are the emblem on a transparent ground.
#   install_test.sh BUILD_DIR WORKDIR
set -euo pipefail
build=$1
prefix=$2/prefix
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$prefix/bin/giornata" ] || fail "no program in bin"
desktop=$prefix/share/applications/giornata.desktop
[ -f "$desktop" ] || fail "no .desktop entry"
grep -qx "Exec=giornata" "$desktop" || fail ".desktop does not start giornata"
grep -qx "Icon=giornata" "$desktop" || fail ".desktop names no icon"
for size in 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/giornata.png
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
    # The 25-pixel emblem at the largest whole scale, centred: corners transparent, the black
    # disc below the figure (emblem pixel 12, 20), the green ring at its top (12, 0).
    scale=$((size / 25)) margin=$(((size - 25 * (size / 25)) / 2))
    at() { convert "$icon" -format "%[hex:p{$((margin + $1 * scale + scale / 2)),$((margin + $2 * scale + scale / 2))}]" info:; }
    [ "$(convert "$icon" -format '%[fx:p{0,0}.a]' info:)" = "0" ] || fail "$icon: corner not transparent"
    [ "$(at 12 20)" = "000000FF" ] || fail "$icon: no black disc at (12, 20): $(at 12 20)"
    [ "$(at 12 0)" = "00FF00FF" ] || fail "$icon: no green ring at (12, 0): $(at 12 0)"
done
echo "installed: bin/giornata, share/applications/giornata.desktop, 5 icon sizes"
