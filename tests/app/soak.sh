#!/usr/bin/env bash
# Soak: the program (meant: the sanitizer build) in its window on a private Xvfb display, under
# random pointer motion and button presses anywhere but the close box for a while, then the
# close box. Passes when it never crashed, no sanitizer said anything, its memory stayed flat and
# it ended with status 0.
#   soak.sh PROGRAM WORKDIR [SECONDS]      (CI runs it for about 20 s; by hand, minutes)
set -euo pipefail
program=$1
work=$2
seconds=${3:-20}
mkdir -p "$work"
here=$(dirname "$0")
. "$here/xvfb.sh"

fail() {
    echo "FAIL: $*"
    echo "--- program's standard error:"
    tail -n 40 "$work/err.txt" || true
    exit 1
}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$APP_PID/status" 2>/dev/null || echo 0; }

start_xvfb "$work" 1600x1200
# Sanitizer reports go to the program's standard error; any of them fails the run. A smaller
# quarantine keeps freed memory from looking like growth.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:abort_on_error=0:halt_on_error=1:quarantine_size_mb=${SOAK_QUARANTINE_MB:-16}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:print_stacktrace=1:halt_on_error=1"
(cd "$work" && exec "$program" </dev/null >"$work/out.txt" 2>"$work/err.txt") &
APP_PID=$!
find_window || fail "no window"
echo "window at ($ORIGIN_X, $ORIGIN_Y), scale $SCALE; soaking for $seconds s"

# Random places over the whole display, never inside the close box (with a pixel to spare, so
# no scaled position rounds into it).
read -r root_w root_h < <(xdotool getdisplaygeometry)
close_x0=$(root_x 158 0); close_x1=$(root_x 182 0)
close_y0=$(root_y 0 78); close_y1=$(root_y 0 102)
random_place() {
    while :; do
        # Mostly over the window, where the program looks; sometimes anywhere.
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
    xdotool "$@"
}
: >"$work/actions.log"

samples=()
end=$((SECONDS + seconds))
next_sample=$SECONDS
actions=0
while [ "$SECONDS" -lt "$end" ]; do
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended during the soak"
    random_place
    case $((RANDOM % 6)) in
        0|1|2) act mousemove "$px" "$py" ;;
        3) act mousemove "$px" "$py" click $((RANDOM % 3 + 1)) ;;
        4) b=$((RANDOM % 3 + 1))
           act mousemove "$px" "$py" mousedown "$b" sleep 0.$((RANDOM % 3))
           random_place
           act mousemove "$px" "$py" sleep 0.1 mouseup "$b" ;;
        5) act mousemove "$px" "$py" mousedown 1 mousedown 3 sleep 0.2 mouseup 3 mouseup 1 ;;
    esac
    actions=$((actions + 1))
    if [ "$SECONDS" -ge "$next_sample" ]; then
        samples+=("$(rss_kb)")
        next_sample=$((SECONDS + 1))
    fi
done
samples+=("$(rss_kb)")
echo "$actions actions; resident memory (kB) each second: ${samples[*]}"

# Flat: after the first quarter (start-up, first frames) memory may grow by less than 4 MB, and
# 2 MB more for each minute of soak. The sanitizer's own allocator keeps a little for every burst
# of window events (about 1 MB a minute of this traffic, while nothing of ours is lost: the
# leak check at exit finds nothing, and the release build stays flat to the kilobyte); a leak of
# the program's would show as much more.
n=${#samples[@]}
settled=${samples[$((n / 4))]}
last=${samples[$((n - 1))]}
growth=$((last - settled))
allowed=$((4096 + 2048 * seconds / 60))
[ "$growth" -lt "$allowed" ] || fail "memory grew by $growth kB after it settled (allowed: $allowed kB)"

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
if grep -Eq "AddressSanitizer|LeakSanitizer|runtime error|UndefinedBehaviorSanitizer" "$work/err.txt"; then
    fail "a sanitizer report"
fi
echo "ended with status 0; memory grew $growth kB after settling; no sanitizer report"
