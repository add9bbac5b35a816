#!/usr/bin/env bash
# The built program with no display at all: the library's message on the text screen, the
# prompt, one key (a key or the end of input), exit status 1.
#   nodisplay_test.sh PROGRAM WORKDIR
set -uo pipefail
program=$1
work=$2
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

check() {  # name, then how standard input is given
    local name=$1 out=$work/$1.out status
    shift
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$program" "$@" >"$out" 2>"$work/$name.err")
    status=$?
    [ "$status" -eq 1 ] || fail "$name: exit status $status, not 1"
    head -c 16 "$out" | grep -qx "Graphics error: " || fail "$name: output does not begin with 'Graphics error: ': $(cat "$out")"
    [ "$(wc -l <"$out")" -eq 1 ] || fail "$name: the message is not one line and then the prompt: $(cat "$out")"
    [ "$(tail -n1 "$out")" = "Press any key to halt:" ] || fail "$name: no prompt at the end, or something after it"
    [ "$(sed -n 1p "$out" | wc -c)" -gt 18 ] || fail "$name: the library gave no message"
    echo "$name: $(head -n1 "$out")"
}

check end-of-input </dev/null
check one-key < <(printf 'q')
# A pipe that stays open: the program waits for the key, takes it, and does not wait for more.
(sleep 1; printf k; sleep 3) | (
    cd "$work"
    start=$(date +%s%N)
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 2.5 "$program" >"$work/open.out" 2>&1
    echo "$? $((($(date +%s%N) - start) / 1000000))" >"$work/open.status"
)
read -r status elapsed_ms <"$work/open.status"
[ "$status" -eq 1 ] || fail "open pipe: exit status $status (124: it did not end after the key)"
[ "$elapsed_ms" -ge 900 ] || fail "open pipe: ended after $elapsed_ms ms, before the key came"
echo "open pipe: ended with status 1 once the key came"

# Standard output a closed pipe (its reader gone before the message): the writes fail, the
# program still ends with status 1 and is not killed by SIGPIPE.
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER bash -c \
    '(sleep 0.3; exec timeout 10 "$0" </dev/null 2>"$1"; ) | true; echo "${PIPESTATUS[0]}" >"$2"' \
    "$program" "$work/closed.err" "$work/closed.status")
read -r status <"$work/closed.status"
[ "$status" -eq 1 ] || fail "closed pipe: exit status $status, not 1 (141: killed by SIGPIPE)"
echo "closed pipe: ended with status 1"
