#!/usr/bin/env bash
# A display smaller than the window (320 x 200, no window manager to place it): the window is
# placed from the display's top-left corner, not centred off it, so that its close box is on
# the screen and ends the program.
#   small_display_test.sh PROGRAM X_CLIENT WORKDIR
set -euo pipefail
. "$(dirname "$0")/hostile.sh"

start_xvfb "$work" 320x200
start_program
echo "window $WIN_W x $WIN_H at ($WIN_X, $WIN_Y) on a 320 x 200 display"
[ "$WIN_X" -eq 0 ] && [ "$WIN_Y" -eq 0 ] || fail "window at ($WIN_X, $WIN_Y), not at the display's corner"
ends_from_close_box "on a 320 x 200 display"
