#!/usr/bin/env bash
# Resized as large as X allows, by the user through a window manager or by another client with
# none: the window stays within a size every drawing path can take (SDL's software path computes
# width x height x 4 in an int, so 23170 x 23170 is past it; 16384 is the largest drawable a GL
# renderer is sure to take), the program lives on, and back at its first size it shows the same
# picture.
#   max_size_test.sh PROGRAM X_CLIENT WORKDIR
set -euo pipefail
. "$(dirname "$0")/hostile.sh"

start_xvfb "$work" 1600x1200
start_openbox
start_program
first_w=$WIN_W first_h=$WIN_H

# The program's 640 x 480 screen as the window shows it, the pointer resting on no button.
shoot() {
    find_window
    point_at 600 400
    sleep 0.5
    import -window root "$work/root.png"
    convert "$work/root.png" -crop "$((640 * SCALE))x$((480 * SCALE))+$ORIGIN_X+$ORIGIN_Y" +repage "$work/$1.png"
}
shoot first

# A window manager is told the limit, and keeps the user's resizing within it.
hints=$(xprop -id "$WIN" WM_NORMAL_HINTS)
grep -q "program specified maximum size" <<<"$hints" || fail "no maximum size for the window manager: $hints"

resize_case() {  # HOW
    xdotool windowsize "$WIN" 30000 30000
    sleep 1
    kill -0 "$APP_PID" 2>/dev/null || { wait_end 1; fail "$1: ended once resized (status $STATUS)"; }
    find_window
    echo "$1: asked for 30000 x 30000, got $WIN_W x $WIN_H"
    [ "$WIN_W" -le 16384 ] && [ "$WIN_H" -le 16384 ] || fail "$1: window $WIN_W x $WIN_H"
    for i in $(seq 10); do xdotool mousemove $((100 + i * 40)) $((100 + i * 30)); sleep 0.1; done
    kill -0 "$APP_PID" 2>/dev/null || { wait_end 1; fail "$1: ended at $WIN_W x $WIN_H (status $STATUS)"; }
    xdotool windowsize "$WIN" "$first_w" "$first_h"
    sleep 1
    for try in 1 2 3 4 5; do
        shoot after
        differ=$(compare -metric AE "$work/first.png" "$work/after.png" null: 2>&1 || true)
        [ "$differ" = 0 ] && break
        sleep 0.5
    done
    [ "$differ" = 0 ] || fail "$1: back at $first_w x $first_h, $differ pixels differ from the first picture"
}
resize_case "under a window manager"
kill "$OB_PID"
wait "$OB_PID" 2>/dev/null || true
OB_PID=
sleep 0.5
resize_case "without a window manager"
ends_from_close_box "after the resizes"
echo "kept within the limit both ways; the same picture afterwards; close box ends it"
