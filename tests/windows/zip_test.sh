#!/usr/bin/env bash
# The Windows release archive as a user gets it: unzipped, GIORNATA.EXE (the build's, stripped)
# and README.TXT, LEGGIMI.TXT and LICENSE.TXT with CR LF line ends; then the unzipped program runs
# under Wine in a window and ends through its close box with status 0.
#   zip_test.sh WINE_SH ZIP VERSION WORKDIR
set -euo pipefail
wine_sh=$1 zip=$2 version=$3
command -v unzip >/dev/null || { echo "SKIP: unzip is not installed (see setup.sh)"; exit 77; }
rm -rf "$4/unzipped"
mkdir -p "$4/unzipped"
unzip -q "$zip" -d "$4/unzipped"
exe=$4/unzipped/GIORNATA.EXE
. "$(dirname "$0")/../app/hostile/hostile.sh" "$exe" /dev/null "$4"

[ "$(basename "$zip")" = "giornata-$version-windows.zip" ] || fail "archive named $(basename "$zip")"
[ "$(unzip -Z1 "$zip" | sort | tr '\n' ' ')" = "GIORNATA.EXE LEGGIMI.TXT LICENSE.TXT README.TXT " ] ||
    fail "the archive holds: $(unzip -Z1 "$zip" | tr '\n' ' ')"
for txt in README.TXT LEGGIMI.TXT LICENSE.TXT; do
    f=$work/unzipped/$txt
    if LC_ALL=C grep -naP '[^\x20-\x7e\r]' "$f"; then fail "$txt holds bytes other than printable ASCII and line ends"; fi
    lf=$(tr -cd '\n' <"$f" | wc -c) cr=$(tr -cd '\r' <"$f" | wc -c) crlf=$(LC_ALL=C grep -c $'\r$' "$f" || true)
    [ "$lf" -gt 0 ] && [ "$cr" -eq "$lf" ] && [ "$crlf" -eq "$lf" ] || fail "$txt line ends: $lf LF, $cr CR, $crlf CR LF"
    if grep -n '@' "$f"; then fail "a template field is left in $txt"; fi
done
head -n1 "$work/unzipped/README.TXT" | grep -q "^GIORNATA $version for Windows"$'\r$' || fail "README.TXT does not begin with the version"
head -n1 "$work/unzipped/LEGGIMI.TXT" | grep -q "^GIORNATA $version per Windows"$'\r$' || fail "LEGGIMI.TXT does not begin with the version"
size=$(stat -c %s "$exe")
grep -q "($size bytes" "$work/unzipped/README.TXT" || fail "README.TXT does not give GIORNATA.EXE's size, $size bytes"
# Windows' own DLLs only: nothing the archive would have to carry.
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print toupper($3) }' | sort | tr '\n' ' ')
for dll in $dlls; do
    case $dll in KERNEL32.DLL|USER32.DLL|GDI32.DLL|WINMM.DLL|MSVCRT.DLL) ;; *) fail "GIORNATA.EXE needs $dll" ;; esac
done
echo "archive: GIORNATA.EXE ($size bytes, needs $dlls), three texts with CR LF"

# The unzipped program, started from its own folder, through its close box.
. "$(dirname "$0")/wine_window.sh"
start_xvfb "$work" 1600x1200
start_openbox
start_wine_server
start_exe "$work/unzipped"
point_at 310 150
sleep 0.5
ends_from_close_box "the unzipped GIORNATA.EXE"
echo "the unzipped GIORNATA.EXE: a window, then status 0 through its close box"
