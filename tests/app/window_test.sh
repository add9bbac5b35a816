#!/usr/bin/env bash
# The built program for real, in its window on a private Xvfb display: resting the pointer on
# day "+" steps the day and names the weekday; holding the left button on the close box ends it
# with status 0.
#   window_test.sh PROGRAM WORKDIR
set -euo pipefail
. "$(dirname "$0")/xvfb.sh"
program_and_workdir "$1" "$2"

fail() { echo "FAIL: $*"; exit 1; }

start_xvfb "$work"
start_program
echo "window $WIN: screen at ($ORIGIN_X, $ORIGIN_Y), scale $SCALE"

# The colours of the fixed palette, 6 bits widened to 8.
grey=#797979        # 2: faces
light=#AAAAAA       # 3: the weekday bar
white=#FFFFFF       # 4: labels and the weekday
client=#515151      # 1: the window's client area

point_at 250 120    # in the window, on no button
sleep 0.5
import -window root "$work/before.png"
[ "$(pixel_of "$work/before.png" 244 144)" = "$client" ] || fail "a day box before any step"
[ "$(pixel_of "$work/before.png" 191 284)" = "$client" ] || fail "a weekday bar before any step"

point_at 310 150    # day "+"
sleep 1
point_at 250 120
sleep 0.5
import -window root "$work/shot.png"

[ "$(pixel_of "$work/shot.png" 240 140)" = "#000000" ] || fail "no day box outline at (240, 140)"
[ "$(pixel_of "$work/shot.png" 244 144)" = "$grey" ] || fail "no day box face"
digits=$(count_colour "$work/shot.png" "$white" 247 147 262 154)
[ "$digits" -gt 0 ] || fail "no day number in its box"
[ "$(pixel_of "$work/shot.png" 190 250)" = "$light" ] || fail "no weekday bar at (190, 250)"
[ "$(pixel_of "$work/shot.png" 330 285)" = "$light" ] || fail "no weekday bar at (330, 285)"
name=$(count_colour "$work/shot.png" "$white" 190 250 330 285)
[ "$name" -gt 100 ] || fail "no weekday in the bar ($name white pixels)"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended early"
echo "day box and weekday shown ($digits and $name white pixels)"

# The left button held on the close box: the program ends within a few seconds.
hold_close_box 5
[ -n "$STATUS" ] || fail "still running 5 s after the close box was pressed"
APP_PID=
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS"
[ ! -s "$work/out.txt" ] || fail "wrote to standard output: $(cat "$work/out.txt")"
echo "ended with status 0 after $WAITED_MS ms"
