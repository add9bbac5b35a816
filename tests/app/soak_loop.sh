# The soak's random pointer work and its memory check, for soak.sh and hostile/soak_test.sh.
# Sourced, not run, after xvfb.sh, by a script that has work, fail and act (xdotool with every
# action logged to $work/actions.log) and that defines soak_step: one random action at (px, py).

# Sanitizer reports go to the program's standard error; any of them fails the run. A smaller
# quarantine keeps freed memory from looking like growth.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:abort_on_error=0:halt_on_error=1:quarantine_size_mb=${SOAK_QUARANTINE_MB:-16}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:print_stacktrace=1:halt_on_error=1"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$APP_PID/status" 2>/dev/null || echo 0; }

# Sets px, py to a random place over the whole display, never inside the close box (with a pixel
# to spare, so no scaled position rounds into it): mostly over the window, where the program
# looks; sometimes anywhere. The close box is found anew each time, as a window manager may have
# moved the window.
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

# One pointer action at (px, py): a move; a click of a random button; a random button held from
# there to another random place; left and right held together.
#   pointer_action move|click|drag|chord
pointer_action() {
    local b
    case $1 in
        move) act mousemove "$px" "$py" ;;
        click) act mousemove "$px" "$py" click $((RANDOM % 3 + 1)) ;;
        drag) b=$((RANDOM % 3 + 1))
              act mousemove "$px" "$py" mousedown "$b" sleep 0.$((RANDOM % 3))
              random_place
              act mousemove "$px" "$py" sleep 0.1 mouseup "$b" ;;
        chord) act mousemove "$px" "$py" mousedown 1 mousedown 3 sleep 0.2 mouseup 3 mouseup 1 ;;
    esac
}

# For SECONDS, soak_step at a random place after another, the program checked alive before
# each and its resident memory sampled once a second; then fails unless that memory stayed flat.
# Flat: after the first quarter (start-up, first frames) memory may grow by less than 4 MB, and
# 2 MB more for each minute of soak. The sanitizer's own allocator keeps a little for every burst
# of window events (about 1 MB a minute of this traffic, while nothing of ours is lost: the
# leak check at exit finds nothing, and the release build stays flat to the kilobyte); a leak of
# the program's would show as much more. Sets GROWTH, in kB.
#   soak_for SECONDS
soak_for() {
    local seconds=$1 samples=() end next_sample actions=0
    read -r root_w root_h < <(xdotool getdisplaygeometry)
    : >"$work/actions.log"
    end=$((SECONDS + seconds))
    next_sample=$SECONDS
    while [ "$SECONDS" -lt "$end" ]; do
        kill -0 "$APP_PID" 2>/dev/null || fail "the program ended during the soak (actions: $work/actions.log)"
        random_place
        soak_step
        actions=$((actions + 1))
        if [ "$SECONDS" -ge "$next_sample" ]; then
            samples+=("$(rss_kb)")
            next_sample=$((SECONDS + 1))
        fi
    done
    samples+=("$(rss_kb)")
    echo "$actions actions; resident memory (kB) each second: ${samples[*]}"

    local n=${#samples[@]}
    local settled=${samples[$((n / 4))]} last=${samples[$((n - 1))]}
    local allowed=$((4096 + 2048 * seconds / 60))
    GROWTH=$((last - settled))
    [ "$GROWTH" -lt "$allowed" ] || fail "memory grew by $GROWTH kB after it settled (allowed: $allowed kB)"
}
