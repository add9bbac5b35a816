#!/usr/bin/env bash
# The DOS release archive as a user gets it: unzipped, it holds GIORNATA.COM, the same bytes as the
# build's, GIORNATA.TXT, plain ASCII with DOS line ends that fits an 80-column screen and names
# only files DOS can name, and LICENSE.TXT, the project's licence with DOS line ends; then the
# unzipped program runs end to end in DOSBox.
#   dos_zip_test.sh ZIP COM VERSION LICENSE WORKDIR RUN_TEST DOSBOX_SH E2E_COM E2E_EXP
set -euo pipefail
zip=$1 com=$2 version=$3 licence=$4 work=$5 run_test=$6 dosbox=$7 e2e_com=$8 e2e_exp=$9
fail() { echo "FAIL: $*"; exit 1; }
command -v unzip >/dev/null || { echo "SKIP: unzip is not installed (see setup.sh)"; exit 77; }

[ "$(basename "$zip")" = "giornata-$version-dos.zip" ] || fail "archive named $(basename "$zip")"
[ "$(unzip -Z1 "$zip" | sort | tr '\n' ' ')" = "GIORNATA.COM GIORNATA.TXT LICENSE.TXT " ] ||
    fail "the archive holds: $(unzip -Z1 "$zip" | tr '\n' ' ')"
unzip -tq "$zip" >/dev/null || fail "the archive does not test good"
rm -rf "$work"
mkdir -p "$work/unzipped"
unzip -q "$zip" -d "$work/unzipped"
cmp "$com" "$work/unzipped/GIORNATA.COM" || fail "GIORNATA.COM differs from the build's"

# Both texts: printable ASCII and CR LF only, every LF after a CR, every CR before an LF, ending
# with one; 79 columns at most (an 80th would wrap on the screen and leave an empty line after it).
dos_text() {  # dos_text FILE
    local f=$1 name lf cr crlf long
    name=$(basename "$f")
    if LC_ALL=C grep -naP '[^\x20-\x7e\r]' "$f"; then fail "$name holds bytes other than printable ASCII and line ends"; fi
    lf=$(tr -cd '\n' <"$f" | wc -c)
    cr=$(tr -cd '\r' <"$f" | wc -c)
    crlf=$(LC_ALL=C grep -c $'\r$' "$f" || true)
    [ "$lf" -gt 0 ] && [ "$cr" -eq "$lf" ] && [ "$crlf" -eq "$lf" ] || fail "$name line ends: $lf LF, $cr CR, $crlf CR LF"
    [ "$(tail -c 2 "$f" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$name: the last line has no CR LF"
    long=$(tr -d '\r' <"$f" | awk 'length($0) > 79 { print NR": "length($0) }')
    [ -z "$long" ] || fail "$name: lines wider than 79 columns: $long"
}
txt=$work/unzipped/GIORNATA.TXT
dos_text "$txt"
dos_text "$work/unzipped/LICENSE.TXT"
tr -d '\r' <"$work/unzipped/LICENSE.TXT" | cmp - "$licence" || fail "LICENSE.TXT is not the project's LICENSE"
lf=$(tr -cd '\n' <"$txt" | wc -c)
# Every file name in it (a word, a dot, a word with a letter: not "1.0") is 8.3: up to 8
# characters, a dot, up to 3.
names=$(tr -d '\r' <"$txt" | grep -oE '[A-Za-z0-9_~!#$%&-]+\.[A-Za-z0-9_]*[A-Za-z][A-Za-z0-9_]*' | sort -u)
bad=$(grep -vE '^[^.]{1,8}\.[^.]{1,3}$' <<<"$names" || true)
[ -z "$bad" ] || fail "names that are not 8.3: $bad"
for file in GIORNATA.COM LICENSE.TXT; do
    grep -qxF "$file" <<<"$names" || fail "GIORNATA.TXT does not name $file"
done
# Filled in from the build: the version, the program's size, no template field left.
head -n1 "$txt" | grep -q "^GIORNATA $version for DOS"$'\r$' || fail "the first line does not name version $version"
grep -q "($(stat -c %s "$com") bytes" "$txt" || fail "GIORNATA.TXT does not give GIORNATA.COM's size, $(stat -c %s "$com") bytes"
if grep -n '@' "$txt"; then fail "a template field is left in GIORNATA.TXT"; fi
tr -d '\r' <"$txt" | tr '\n' ' ' | tr -s ' ' | grep -q "The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the U. S. National Bureau of Standards." ||
    fail "GIORNATA.TXT lacks the Hershey acknowledgement"
tr -d '\r' <"$txt" | tr '\n' ' ' | tr -s ' ' | grep -q "originally created by James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821 (mit-eddie!ci-dandelion!hurt)" ||
    fail "GIORNATA.TXT lacks James Hurt's acknowledgement"
echo "archive: GIORNATA.COM as built ($(stat -c %s "$com") bytes), GIORNATA.TXT $lf lines of ASCII with CR LF, names: $(tr '\n' ' ' <<<"$names")"

# The unzipped program end to end, as the DOS suite runs the build's.
exec "$run_test" "$dosbox" "$work/e2e" RESULT.TXT --copy "$e2e_com" --copy "$work/unzipped/GIORNATA.COM" \
    --copy "$e2e_exp" -- "E2E.COM > RESULT.TXT"
