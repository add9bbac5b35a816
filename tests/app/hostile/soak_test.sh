#!/usr/bin/env bash
# Soak on a hostile desktop: the program (meant: the sanitizer build) under a window manager, with
# random pointer motion and clicks anywhere but the close box, mixed with the window unmapped and
# mapped, minimised and restored, left on another desktop and brought back, files dropped on it
# and drag-and-drop messages from windows that are gone. Passes when it never ended, no sanitizer
# said anything, its memory stayed flat, and the close box then ended it with status 0.
#   soak_test.sh PROGRAM X_CLIENT WORKDIR [SECONDS]     (CI: about 20 s; by hand, minutes)
set -euo pipefail
. "$(dirname "$0")/hostile.sh"
. "$(dirname "$0")/../soak_loop.sh"
seconds=${4:-20}

start_xvfb "$work" 1600x1200
start_openbox
start_program
echo "window at ($ORIGIN_X, $ORIGIN_Y), scale $SCALE; soaking for $seconds s"
: >"$work/dropped.txt"

# Every action is logged, so a failure can be replayed.
act() {
    echo "$*" >>"$work/actions.log"
    xdotool "$@" 2>>"$work/xdotool.log" || true
}

# The window back where it can be seen, and where it now is (a manager may place it anew).
shown_again() {
    local i
    for i in $(seq 40); do
        xwininfo -id "$WIN" 2>/dev/null | grep -q 'IsViewable' && break
        sleep 0.05
    done
    find_window
}

# Mostly pointer work, mixed with the window unmapped, minimised or on another desktop and back,
# files dropped on it and drag-and-drop messages from a window that is gone.
soak_step() {
    case $((RANDOM % 16)) in
        0|1|2|3|4|5) pointer_action move ;;
        6|7) pointer_action click ;;
        8) pointer_action drag ;;
        9) pointer_action chord ;;
        10) act windowunmap "$WIN" sleep 0.$((RANDOM % 5)) mousemove "$px" "$py" windowmap "$WIN"; shown_again ;;
        11) act windowminimize "$WIN" sleep 0.$((RANDOM % 5)) mousemove "$px" "$py"
            act windowactivate "$WIN"; shown_again ;;
        12) act set_desktop 1 sleep 0.$((RANDOM % 5)) mousemove "$px" "$py" set_desktop 0; shown_again ;;
        13) echo "drop" >>"$work/actions.log"; "$x_client" drop "$WIN" "$work/dropped.txt" "$work/none.txt" >/dev/null ;;
        14) echo "stray-dnd" >>"$work/actions.log"; "$x_client" stray-dnd "$WIN" >/dev/null ;;
        15) for i in 1 2 3; do act windowunmap "$WIN" windowmap "$WIN"; done; shown_again ;;
    esac
}
soak_for "$seconds"

shown_again
hold_close_box 10
if [ -z "$STATUS" ]; then
    import -window root "$work/stuck.png" || true
    fail "still running 10 s after the close box was pressed (screen: $work/stuck.png, actions: $work/actions.log)"
fi
APP_PID=
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS"
no_sanitizer_report "after the soak"
echo "ended with status 0; memory grew $GROWTH kB after settling; no sanitizer report"
