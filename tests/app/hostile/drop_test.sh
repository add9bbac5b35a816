#!/usr/bin/env bash
# The program takes no files: its window does not offer to take a drop, and a file manager that
# drops files on it all the same leaves nothing behind (the sanitizer build checks for leaks:
# SDL's copy of each name, never freed, was one).
#   drop_test.sh PROGRAM X_CLIENT WORKDIR
set -euo pipefail
. "$(dirname "$0")/hostile.sh"

start_xvfb "$work" 1600x1200
start_program
if xprop -id "$WIN" | grep -q XdndAware; then fail "the window offers drag-and-drop: $(xprop -id "$WIN" XdndAware)"; fi
: >"$work/a file.txt"
# SDL answers the protocol itself, whatever the window offers; what must not happen is that a
# file name it hands over is lost.
for i in $(seq 10); do "$x_client" drop "$WIN" "$work/a file.txt" "$work/another.txt" >/dev/null; done
# Bursts of events reuse the entries of SDL's queue that the drops held.
moves=()
for i in $(seq 300); do moves+=(mousemove "$(root_x $((200 + i % 50)) 0)" "$(root_y 0 120)"); done
for i in 1 2 3; do xdotool "${moves[@]}"; done
ends_from_close_box "after 10 drops"
echo "no drag-and-drop offered; after 10 drops the close box ends it, nothing reported"
