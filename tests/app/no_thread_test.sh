#!/usr/bin/env bash
# The program's own thread cannot be created: one line saying so and status 1, not an abort.
#   no_thread_test.sh PROGRAM NO_THREAD_LIBRARY WORKDIR
set -uo pipefail
program=$1
shim=$2
work=$3
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

# A sanitizer's runtime wants to be first among the libraries; here it need not be.
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD="$shim" \
    timeout 10 "$program" </dev/null >"$work/out.txt" 2>"$work/err.txt")
status=$?
echo "status $status, said: $(cat "$work/err.txt")"
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
[ "$(grep -c . "$work/err.txt")" -eq 1 ] || fail "not one line on standard error"
grep -q "^giornata: .*thread" "$work/err.txt" || fail "the line does not say the thread could not start"
[ ! -s "$work/out.txt" ] || fail "wrote to standard output: $(cat "$work/out.txt")"
