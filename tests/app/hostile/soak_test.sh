#!/usr/bin/env bash
# Soak on a hostile desktop: the program (meant: the sanitizer build) under a window manager, with
# random pointer motion and clicks anywhere but the close box, mixed with the window unmapped and
# mapped, minimised and restored, left on another desktop and brought back, files dropped on it
# and drag-and-drop messages from windows that are gone. Passes when it never ended, no sanitizer
# said anything, its memory stayed flat, and the close box then ended it with status 0.
#   soak_test.sh PROGRAM X_CLIENT WORKDIR [SECONDS]     (CI: about 20 s; by hand, minutes)
set -euo pipefail
. "$(dirname "$0")/hostile.sh"
seconds=${4:-20}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$APP_PID/status" 2>/dev/null || echo 0; }

start_xvfb "$work" 1600x1200
start_openbox
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:abort_on_error=0:halt_on_error=1:quarantine_size_mb=${SOAK_QUARANTINE_MB:-16}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:print_stacktrace=1:halt_on_error=1"
start_program
echo "window at ($ORIGIN_X, $ORIGIN_Y), scale $SCALE; soaking for $seconds s"
: >"$work/dropped.txt"
read -r root_w root_h < <(xdotool getdisplaygeometry)

# Random places over the whole display, never inside the close box (with a pixel to spare).
random_place() {
    local close_x0 close_x1 close_y0 close_y1
    close_x0=$(root_x 158 0); close_x1=$(root_x 182 0)
    close_y0=$(root_y 0 78); close_y1=$(root_y 0 102)
    while :; do
        if [ $((RANDOM % 4)) -eq 0 ]; then
            px=$((RANDOM % root_w)); py=$((RANDOM % root_h))
        else
            px=$(root_x $((RANDOM % 700 - 30)) 0); py=$(root_y 0 $((RANDOM % 540 - 30)))
        fi
        if [ "$px" -lt "$close_x0" ] || [ "$px" -gt "$close_x1" ] || [ "$py" -lt "$close_y0" ] || [ "$py" -gt "$close_y1" ]; then
            return
        fi
    done
}

# Every action is logged, so a failure can be replayed.
act() {
    echo "$*" >>"$work/actions.log"
    xdotool "$@" 2>>"$work/xdotool.log" || true
}
: >"$work/actions.log"

# The window back where it can be seen, and where it now is (a manager may place it anew).
shown_again() {
    local i
    for i in $(seq 40); do
        xwininfo -id "$WIN" 2>/dev/null | grep -q 'IsViewable' && break
        sleep 0.05
    done
    find_window
}

samples=()
end=$((SECONDS + seconds))
next_sample=$SECONDS
actions=0
while [ "$SECONDS" -lt "$end" ]; do
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended during the soak (actions: $work/actions.log)"
    random_place
    case $((RANDOM % 16)) in
        0|1|2|3|4|5) act mousemove "$px" "$py" ;;
        6|7) act mousemove "$px" "$py" click $((RANDOM % 3 + 1)) ;;
        8) b=$((RANDOM % 3 + 1))
           act mousemove "$px" "$py" mousedown "$b" sleep 0.$((RANDOM % 3))
           random_place
           act mousemove "$px" "$py" sleep 0.1 mouseup "$b" ;;
        9) act mousemove "$px" "$py" mousedown 1 mousedown 3 sleep 0.2 mouseup 3 mouseup 1 ;;
        10) act windowunmap "$WIN" sleep 0.$((RANDOM % 5)) mousemove "$px" "$py" windowmap "$WIN"; shown_again ;;
        11) act windowminimize "$WIN" sleep 0.$((RANDOM % 5)) mousemove "$px" "$py"
            act windowactivate "$WIN"; shown_again ;;
        12) act set_desktop 1 sleep 0.$((RANDOM % 5)) mousemove "$px" "$py" set_desktop 0; shown_again ;;
        13) echo "drop" >>"$work/actions.log"; "$x_client" drop "$WIN" "$work/dropped.txt" "$work/none.txt" >/dev/null ;;
        14) echo "stray-dnd" >>"$work/actions.log"; "$x_client" stray-dnd "$WIN" >/dev/null ;;
        15) for i in 1 2 3; do act windowunmap "$WIN" windowmap "$WIN"; done; shown_again ;;
    esac
    actions=$((actions + 1))
    if [ "$SECONDS" -ge "$next_sample" ]; then
        samples+=("$(rss_kb)")
        next_sample=$((SECONDS + 1))
    fi
done
samples+=("$(rss_kb)")
echo "$actions actions; resident memory (kB) each second: ${samples[*]}"

# Flat, as tests/app/soak.sh judges it: after the first quarter memory may grow by less than
# 4 MB, and 2 MB more for each minute.
n=${#samples[@]}
settled=${samples[$((n / 4))]}
last=${samples[$((n - 1))]}
growth=$((last - settled))
allowed=$((4096 + 2048 * seconds / 60))
[ "$growth" -lt "$allowed" ] || fail "memory grew by $growth kB after it settled (allowed: $allowed kB)"

shown_again
hold_close_box 10
if [ -z "$STATUS" ]; then
    import -window root "$work/stuck.png" || true
    fail "still running 10 s after the close box was pressed (screen: $work/stuck.png, actions: $work/actions.log)"
fi
APP_PID=
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS"
no_sanitizer_report "after the soak"
echo "ended with status 0; memory grew $growth kB after settling; no sanitizer report"
