#!/usr/bin/env bash
# Soak: the program (meant: the sanitizer build) in its window on a private Xvfb display, under
# random pointer motion and button presses anywhere but the close box for a while, then the
# close box. Passes when it never crashed, no sanitizer said anything, its memory stayed flat and
# it ended with status 0.
#   soak.sh PROGRAM WORKDIR [SECONDS]      (CI runs it for about 20 s; by hand, minutes)
set -euo pipefail
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/soak_loop.sh"
program_and_workdir "$1" "$2"
seconds=${3:-20}

fail() {
    echo "FAIL: $*"
    echo "--- program's standard error:"
    tail -n 40 "$work/err.txt" || true
    exit 1
}

start_xvfb "$work" 1600x1200
start_program || fail "no window"
echo "window at ($ORIGIN_X, $ORIGIN_Y), scale $SCALE; soaking for $seconds s"

# Every action is logged, so a failure can be replayed.
act() {
    echo "$*" >>"$work/actions.log"
    xdotool "$@"
}

# Mostly moves; now and then a click, a drag or both buttons at once.
soak_step() {
    case $((RANDOM % 6)) in
        0|1|2) pointer_action move ;;
        3) pointer_action click ;;
        4) pointer_action drag ;;
        5) pointer_action chord ;;
    esac
}
soak_for "$seconds"

# Then the close box, held until the program ends: whatever the random clicks did, no button
# may be left down in the driver's eyes.
hold_close_box 10
if [ -z "$STATUS" ]; then
    import -window root "$work/stuck.png" || true
    point_at 250 200
    sleep 0.5
    import -window root "$work/stuck-moved.png" || true
fi
[ -n "$STATUS" ] || fail "still running 10 s after the close box was pressed (screen: $work/stuck.png)"
APP_PID=
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS"
no_sanitizer_report "after the soak"
echo "ended with status 0; memory grew $GROWTH kB after settling; no sanitizer report"
