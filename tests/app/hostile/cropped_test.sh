#!/usr/bin/env bash
# A window smaller than the screen (a client resized it, with no window manager to keep the
# minimum; a tiling manager does the same): it shows the screen's middle at 1x. A pointer outside
# the window must step nothing, even where the cropped view, carried on past the window's edge,
# would reach a button; inside the window the buttons it shows still step.
#   cropped_test.sh PROGRAM X_CLIENT WORKDIR
set -euo pipefail
. "$(dirname "$0")/hostile.sh"

start_xvfb "$work" 1600x1200
start_program
first_w=$WIN_W first_h=$WIN_H

# The day the window shows once back at its first size ("" while it never stepped).
day_when_back() {
    xdotool windowsize "$WIN" "$first_w" "$first_h"
    sleep 0.5
    xdotool mousemove 5 5
    sleep 0.3
    find_window
    "$x_client" text "$ORIGIN_X" "$ORIGIN_Y" "$SCALE" 247 147 2
}

# The window at W x H, the pointer for a second at the window point (PX, PY), which may lie
# outside it: the screen's middle W x H shows, so screen pixel (x, y) is window point
# (x - (640 - W) / 2, y - (480 - H) / 2).
rest_at() {  # W H PX PY
    xdotool mousemove 5 5 windowsize "$WIN" "$1" "$2"
    sleep 0.5
    local info
    info=$(xwininfo -id "$WIN")
    WIN_X=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
    WIN_Y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
    xdotool mousemove $((WIN_X + $3)) $((WIN_Y + $4))
    sleep 1
    xdotool mousemove 5 5
}

# Day "+" (300..320, 140..160) at (310, 150), through a 100 x 50 view (screen 270..369 x
# 215..264): 65 points above the window.
rest_at 100 50 $((310 - 270)) $((150 - 215))
got=$(day_when_back)
echo "outside a 100 x 50 window, over where the view would put day \"+\": day '$got'"
[ -z "$got" ] || fail "outside the cropped window the day stepped to $got"

# Day "-" (200..220, 140..160) at (210, 150), through a 20 x 480 view (screen 310..329 x
# 0..479): 100 points left of the window.
rest_at 20 480 $((210 - 310)) 150
got=$(day_when_back)
echo "left of a 20 x 480 window, over where the view would put day \"-\": day '$got'"
[ -z "$got" ] || fail "left of the cropped window the day stepped to $got"

# Day "-" inside a 320 x 240 window (screen 160..479 x 120..359) steps.
rest_at 320 240 $((210 - 160)) $((150 - 120))
got=$(day_when_back)
echo "inside a 320 x 240 window, on day \"-\": day '$got'"
[ -n "$got" ] && [ "$got" != 17 ] || fail "day \"-\" inside the cropped window did not step"

ends_from_close_box "after the cropped views"
