#!/usr/bin/env bash
# A drag out of the window and back: the right button down inside, the pointer out, the left
# down there, the right up; one move onto the close box with the left still held ends the
# program. Repeated, as where the program is in its loop changes what it sees.
#   drag_back_test.sh PROGRAM X_CLIENT WORKDIR
set -euo pipefail
. "$(dirname "$0")/hostile.sh"

start_xvfb "$work" 1600x1200
for round in 1 2 3; do
    start_program
    point_at 250 200
    sleep 0.3
    xdotool mousedown 3 sleep 0.2 mousemove $((ORIGIN_X - 100)) $((ORIGIN_Y - 50)) sleep 0.2 \
        mousedown 1 sleep 0.2 mouseup 3 sleep 0.2 mousemove "$(root_x 170 0)" "$(root_y 0 90)"
    wait_end 2
    xdotool mouseup 1
    [ -n "$STATUS" ] || fail "round $round: the move onto the close box was lost (still running 2 s later)"
    [ "$STATUS" -eq 0 ] || fail "round $round: exit status $STATUS"
    no_sanitizer_report "round $round"
    echo "round $round: ended with status 0"
done
