#!/usr/bin/env bash
# X protocol errors the program did not cause end it no more than a monitor's hiccup ends a PC:
# the window unmapped and mapped again and again under a window manager, drag-and-drop messages
# from a window that is gone. Only the window itself going (another client destroys it) ends
# it: promptly, with one line saying so and a non-zero status.
#   x_errors_test.sh PROGRAM X_CLIENT WORKDIR
set -euo pipefail
. "$(dirname "$0")/hostile.sh"

start_xvfb "$work" 1600x1200
start_openbox

start_program
"$x_client" stray-dnd "$WIN" >/dev/null
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || fail "stray drag-and-drop: the program ended"
ends_from_close_box "stray drag-and-drop"
echo "stray drag-and-drop messages: survived, close box ends it"

start_program
point_at 250 120
pairs=300
for i in $(seq $pairs); do
    xdotool windowunmap "$WIN" windowmap "$WIN" 2>/dev/null || true
    kill -0 "$APP_PID" 2>/dev/null || fail "unmapped and mapped: the program ended after $i pairs"
done
sleep 0.5
find_window
ends_from_close_box "unmapped and mapped"
echo "$pairs unmap/map pairs: survived, close box ends it"

start_program
xdotool windowclose "$WIN"
ends_with_one_line "window destroyed"
