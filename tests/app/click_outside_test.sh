#!/usr/bin/env bash
# A click inside the window, and right after it a click of two buttons outside it: every button
# the program was told went down must also come up, or the left button alone can never be seen
# on the close box again. Repeated, because whether the outside click lands depends on where
# the program is in its loop.
#   click_outside_test.sh PROGRAM WORKDIR [ROUNDS]
set -euo pipefail
. "$(dirname "$0")/xvfb.sh"
program_and_workdir "$1" "$2"
rounds=${3:-4}

fail() { echo "FAIL: $*"; exit 1; }

start_xvfb "$work"
for round in $(seq "$rounds"); do
    start_program
    # Left held on the client area for longer than a loop turn, so the program has seen it go
    # down, and released there; at once, left and right pressed and released left of the window.
    xdotool mousemove "$(root_x 300 270)" "$(root_y 300 270)" mousedown 1 sleep 0.4 mouseup 1 \
        mousemove $((ORIGIN_X / 2)) "$(root_y 0 330)" mousedown 1 mousedown 3 sleep 0.2 mouseup 3 mouseup 1
    sleep 0.3
    hold_close_box 3
    [ -n "$STATUS" ] || fail "round $round: the close box no longer ends the program (a button left down?)"
    APP_PID=
    [ "$STATUS" -eq 0 ] || fail "round $round: exit status $STATUS"
    echo "round $round: ended with status 0"
done
