#!/usr/bin/env bash
# GIORNATA.EXE under Wine with no display to open a window on: the library's message and the
# prompt on its standard output (a Windows program's text: CR LF line ends), one key taken (a key,
# or the end of input), exit status 1.
#   no_display_test.sh WINE_SH GIORNATA.EXE WORKDIR
set -uo pipefail
wine_sh=$1 exe=$2 work=$3
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

check() {  # name, then how standard input is given
    local name=$1 out=$work/$1.out status
    shift
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$wine_sh" "$exe" "$@" >"$out" 2>"$work/$name.err")
    status=$?
    [ "$status" -eq 1 ] || fail "$name: exit status $status, not 1"
    head -c 16 "$out" | grep -qx "Graphics error: " || fail "$name: output does not begin with 'Graphics error: ': $(cat "$out")"
    [ "$(grep -c $'\r$' "$out")" -eq 1 ] && [ "$(wc -l <"$out")" -eq 1 ] ||
        fail "$name: not one line ending in CR LF and then the prompt: $(od -c "$out" | head)"
    [ "$(tail -n1 "$out")" = "Press any key to halt:" ] || fail "$name: no prompt at the end, or something after it"
    [ "$(sed -n 1p "$out" | wc -c)" -gt 19 ] || fail "$name: the library gave no message"
    echo "$name: $(head -n1 "$out" | tr -d '\r')"
}

check end-of-input </dev/null
check one-key < <(printf 'q')
# A pipe that stays open: the program waits for the key, takes it, and does not wait for more.
(sleep 2; printf k; sleep 6) | (
    cd "$work"
    start=$(date +%s%N)
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 5 "$wine_sh" "$exe" >"$work/open.out" 2>&1
    echo "$? $((($(date +%s%N) - start) / 1000000))" >"$work/open.status"
)
read -r status elapsed_ms <"$work/open.status"
[ "$status" -eq 1 ] || fail "open pipe: exit status $status (124: it did not end after the key)"
[ "$elapsed_ms" -ge 1900 ] || fail "open pipe: ended after $elapsed_ms ms, before the key came"
echo "open pipe: ended with status 1 once the key came"
