#!/usr/bin/env bash
# Displays of other depths than 24 bits. A 30-bit display (10 bits a colour), whose visual SDL's
# own X11 image does not take: the window opens all the same, a step shows, the close box ends
# it. An 8-bit display, which cannot show the palette's colours truly: refused with the failure
# path's message and status 1, not a crash.
#   depth_test.sh PROGRAM X_CLIENT WORKDIR
set -euo pipefail
. "$(dirname "$0")/hostile.sh"

start_xvfb "$work" 1600x1200 30
# The texture path loads a GL driver, which leaks at exit and is unloaded before a sanitizer's
# leak check, so its leaks cannot be named in lsan.supp: not looked for here. Its threads are
# not ThreadSanitizer's to judge either (gl_tsan.supp).
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    TSAN_OPTIONS=${TSAN_OPTIONS:+$TSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")" && pwd)/gl_tsan.supp start_program
# On day "+"; again while waiting, as the program's start-up moves the pointer to (100, 100)
# and may do so after the first move. A turn of its loop takes a second or more in a sanitizer's
# build.
for i in $(seq 200); do
    point_at 310 150
    day=$("$x_client" text "$ORIGIN_X" "$ORIGIN_Y" "$SCALE" 247 147 2)
    [ -n "$day" ] && break
    sleep 0.05
done
echo "30 bits: the window opened, day '$day' after resting on day \"+\""
[ -n "$day" ] && [ "$day" != 17 ] || fail "30 bits: no step shown (day '$day')"
ends_from_close_box "30 bits"
stop_xvfb

start_xvfb "$work" 1600x1200 8
set +e
(cd "$work" && timeout 10 "$program" </dev/null >"$work/out.txt" 2>"$work/err.txt")
status=$?
set -e
echo "8 bits: status $status, said: $(head -n1 "$work/out.txt")"
[ "$status" -eq 1 ] || fail "8 bits: status $status, want 1"
grep -q "^Graphics error: " "$work/out.txt" || fail "8 bits: no failure message"
