#!/usr/bin/env bash
# Resized as large as X allows, under a window manager: the window stays within a size every
# drawing path can take (SDL's software path computes width x height x 4 in an int), the program
# lives on, and back at its first size it shows the same picture.
#   max_size_test.sh PROGRAM X_CLIENT WORKDIR
set -euo pipefail
. "$(dirname "$0")/hostile.sh"

start_xvfb "$work" 1600x1200
start_openbox
start_program
point_at 600 400
sleep 0.5
import -window root "$work/before.png"
convert "$work/before.png" -crop "$((640 * SCALE))x$((480 * SCALE))+$ORIGIN_X+$ORIGIN_Y" +repage "$work/before-screen.png"
first_w=$((640 * SCALE)) first_h=$((480 * SCALE))

xdotool windowsize "$WIN" 30000 30000
sleep 1
kill -0 "$APP_PID" 2>/dev/null || { wait_end 1; fail "ended once resized (status $STATUS)"; }
find_window
WIDTH=$WIN_W HEIGHT=$WIN_H
echo "asked for 30000 x 30000, got $WIDTH x $HEIGHT"
# 16384: the largest drawable a GL renderer is sure to take; the software path's int needs less
# than 23170 x 23170.
[ "$WIDTH" -le 16384 ] && [ "$HEIGHT" -le 16384 ] || fail "window $WIDTH x $HEIGHT"
for i in $(seq 10); do xdotool mousemove $((100 + i * 40)) $((100 + i * 30)); sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null || { wait_end 1; fail "ended at $WIDTH x $HEIGHT (status $STATUS)"; }

xdotool windowsize "$WIN" "$first_w" "$first_h"
sleep 1
find_window
point_at 600 400
sleep 0.5
import -window root "$work/after.png"
convert "$work/after.png" -crop "$((640 * SCALE))x$((480 * SCALE))+$ORIGIN_X+$ORIGIN_Y" +repage "$work/after-screen.png"
differ=$(compare -metric AE "$work/before-screen.png" "$work/after-screen.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "back at $first_w x $first_h, $differ pixels differ from the first picture"
ends_from_close_box "after the resize"
echo "kept within $WIDTH x $HEIGHT; same picture afterwards; close box ends it"
