#!/usr/bin/env bash
# Alt+Enter on a display without a window manager: whatever the window's size becomes, the
# picture lies where the window is, at the whole scale that fits it, toggle after toggle.
#   fullscreen_test.sh PROGRAM X_CLIENT WORKDIR
set -euo pipefail
. "$(dirname "$0")/hostile.sh"

start_xvfb "$work" 1920x1080
start_program

# The program's 640 x 480 screen as the window shows it, scaled back to 1x; the pointer rests
# on a pixel with no button (its arrow is part of the picture).
shoot() {
    find_window
    point_at 600 400
    sleep 0.5
    import -window root "$work/root.png"
    convert "$work/root.png" -crop "$((640 * SCALE))x$((480 * SCALE))+$ORIGIN_X+$ORIGIN_Y" +repage \
        -sample 640x480 "$work/$1.png"
    echo "$1: window $WIN_W x $WIN_H at ($WIN_X, $WIN_Y), screen at ($ORIGIN_X, $ORIGIN_Y) scale $SCALE"
}
shoot windowed
for toggle in 1 2 3 4; do
    xdotool windowfocus --sync "$WIN" key alt+Return
    sleep 1
    for try in 1 2 3 4 5; do  # the window's new size reaches the program a little later
        shoot "toggle$toggle"
        differ=$(compare -metric AE "$work/windowed.png" "$work/toggle$toggle.png" null: 2>&1 || true)
        [ "$differ" = 0 ] && break
        sleep 0.5
    done
    [ "$differ" = 0 ] || fail "after $toggle toggles the picture is not where the window is ($differ pixels differ)"
done
[ "$WIN_W" = $((640 * 2)) ] && [ "$WIN_H" = $((480 * 2)) ] || fail "not back to 1280 x 960 after an even number of toggles"
ends_from_close_box "after the toggles"
