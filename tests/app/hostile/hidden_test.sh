#!/usr/bin/env bash
# A window the user cannot see, or a pointer that is not over it, steps nothing: with the pointer
# resting on year "+" the window is unmapped, minimised, left on another desktop, or covered
# there by another window; or the pointer jumps out of it. The year must not step meanwhile, nor
# once the window is back with the pointer elsewhere.
#   hidden_test.sh PROGRAM X_CLIENT WORKDIR
set -euo pipefail
. "$(dirname "$0")/hostile.sh"

start_xvfb "$work" 1600x1200
start_openbox
start_program
plus_x=$(root_x 310 0) plus_y=$(root_y 0 230)
# One step shows the year's box; then the pointer rests on no button.
point_at 310 230
for i in $(seq 60); do [ -n "$(year)" ] && break; sleep 0.05; done
point_at 250 120; sleep 0.3
[ -n "$(year)" ] || fail "no year shown after a step"

# The window goes away by ROAD while the pointer rests on year "+"; the pointer then moves out
# of where the window was and the window comes back. At most one step may slip in as it goes.
hidden_case() {  # ROAD HIDE SHOW
    local road=$1 hide=$2 show=$3 a b c
    point_at 250 120; sleep 0.3
    a=$(year)
    xdotool mousemove "$plus_x" "$plus_y" $hide
    sleep 2
    xdotool mousemove 5 5
    sleep 0.5
    xdotool $show
    sleep 0.5
    find_window
    b=$(year); sleep 1; c=$(year)
    echo "$road: $a before, $b when back, $c a second later"
    [ $((b - a)) -le 1 ] || fail "$road: stepped $((b - a)) times while hidden"
    [ "$c" = "$b" ] || fail "$road: stepped $((c - b)) times once back, with the pointer elsewhere"
}
hidden_case unmapped "windowunmap $WIN" "windowmap --sync $WIN"
hidden_case minimised "windowminimize $WIN" "windowactivate --sync $WIN"
hidden_case "on another desktop" "set_desktop 1" "set_desktop 0"

# Covered: another program's window lies over year "+" and the pointer rests on it there.
point_at 250 120; sleep 0.3
a=$(year)
"$x_client" cover $((plus_x - 30)) $((plus_y - 30)) 60 60 2 >"$work/cover.txt" &
cover=$!
for i in $(seq 60); do grep -q covered "$work/cover.txt" && break; sleep 0.05; done
xdotool mousemove "$plus_x" "$plus_y"
sleep 1.2
b=$(year)
xdotool mousemove 5 5
wait "$cover"
echo "covered: $a before, $b with the pointer on the window over year \"+\""
[ "$b" = "$a" ] || fail "covered: stepped $((b - a)) times with the pointer on another window"

# The pointer jumps from year "+" straight out of the window.
point_at 310 230; sleep 0.3
xdotool mousemove 5 5; sleep 0.3
a=$(year); sleep 1; b=$(year)
echo "jumped out: $a, then $b a second later"
[ "$b" = "$a" ] || fail "jumped out: stepped $((b - a)) times with the pointer outside"

# Outside the window the driver's arrow follows the pointer along the edge nearest to it: its
# white body (one pixel right and two down of its tip) on the black left of the screen.
arrow_at_left_edge() {  # Y: whether the arrow's tip is at (0, Y)
    import -window root "$work/arrow.png"
    [ "$(pixel_of "$work/arrow.png" 1 $(($1 + 2)))" = "#FFFFFF" ]
}
for y in 300 200 400; do
    xdotool mousemove $((ORIGIN_X - 40)) "$(root_y 0 "$y")"
    sleep 0.3
    arrow_at_left_edge "$y" || fail "outside: the arrow is not at (0, $y) with the pointer left of the window there"
done
echo "outside: the arrow followed the pointer along the left edge"

ends_from_close_box "after hiding"
