# Helpers for the tests that run the real program in a window: a private Xvfb display and a
# pointer placed by screen pixels of the program. Sourced, not run.

# A sanitizer build reports D-Bus's leak at exit (inside SDL's start-up, not ours) and would end
# with status 1 for it.
export LSAN_OPTIONS="${LSAN_OPTIONS:-}:suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0"

# The program under test, once started; whatever happens, it and the display go at exit.
APP_PID=
cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    stop_xvfb || true
}
trap cleanup EXIT

# The program under test and the folder it runs in (made if need be), from a script's arguments:
# sets program (made absolute, since it runs in that folder) and work.
#   program_and_workdir PROGRAM WORKDIR
program_and_workdir() {
    program=$(realpath "$1")
    work=$2
    mkdir -p "$work"
}

# Starts the program in WORKDIR, its output kept there, and waits for its window (find_window).
start_program() {
    (cd "$work" && exec "$program" </dev/null >"$work/out.txt" 2>"$work/err.txt") &
    APP_PID=$!
    find_window
}

# Starts Xvfb on a display nobody uses (it picks one itself) and exports DISPLAY.
#   start_xvfb WORKDIR [WIDTHxHEIGHT [DEPTH]]
start_xvfb() {
    local dir=$1 size=${2:-1600x1200} depth=${3:-24}
    rm -f "$dir/display"
    Xvfb -displayfd 3 -screen 0 "${size}x${depth}" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
    XVFB_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$dir/display" ] && break
        sleep 0.05
    done
    [ -s "$dir/display" ] || { echo "Xvfb did not start"; cat "$dir/xvfb.log"; return 1; }
    export DISPLAY=":$(head -n1 "$dir/display")"
}

stop_xvfb() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
}

# Waits for the program's window and works out where its screen lies in it (whole-pixel scale,
# letterbox), in root coordinates: sets WIN, ORIGIN_X, ORIGIN_Y, SCALE.
find_window() {
    WIN=$(timeout 10 xdotool search --sync --onlyvisible --name '^GIORNATA$' | head -n1)
    [ -n "$WIN" ] || { echo "no GIORNATA window"; return 1; }
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    place_screen "$X" "$Y" "$WIDTH" "$HEIGHT"
}

# Where the program's screen lies in a window at (x, y) of width x height, in root coordinates,
# as the presenter places it: the largest whole-pixel scale, centred. Sets SCALE, ORIGIN_X, ORIGIN_Y.
#   place_screen X Y WIDTH HEIGHT
place_screen() {
    local sx=$(($3 / 640)) sy=$(($4 / 480))
    SCALE=$((sx < sy ? sx : sy))
    [ "$SCALE" -ge 1 ] || { echo "window ${3}x${4} is smaller than the screen"; return 1; }
    ORIGIN_X=$(($1 + ($3 - 640 * SCALE) / 2))
    ORIGIN_Y=$(($2 + ($4 - 480 * SCALE) / 2))
}

# Root coordinates of the middle of the program's screen pixel (x, y).
root_x() { echo $((ORIGIN_X + $1 * SCALE + SCALE / 2)); }
root_y() { echo $((ORIGIN_Y + $2 * SCALE + SCALE / 2)); }

# Puts the pointer on the program's screen pixel (x, y).
point_at() { xdotool mousemove "$(root_x "$1" "$2")" "$(root_y "$1" "$2")"; }

# The colour of the program's screen pixel (x, y) in a root-window screenshot, as #RRGGBB.
pixel_of() {
    convert "$1" -format "%[hex:p{$(root_x "$2" "$3"),$(root_y "$2" "$3")}]" info: | sed 's/^/#/; s/^\(#......\).*/\1/'
}

# How many pixels of one colour a rectangle of the program's screen holds in a screenshot.
count_colour() {  # shot colour x0 y0 x1 y1
    local w=$((($5 - $3 + 1) * SCALE)) h=$((($6 - $4 + 1) * SCALE))
    convert "$1" -crop "${w}x${h}+$((ORIGIN_X + $3 * SCALE))+$((ORIGIN_Y + $4 * SCALE))" +repage \
        -fill black +opaque "$2" -fill white -opaque "$2" -format "%[fx:round(mean*w*h)]" info:
}

# Fails (with the script's own fail) if a sanitizer said anything on the program's standard error.
#   no_sanitizer_report WHAT
no_sanitizer_report() {
    if grep -Eq "AddressSanitizer|LeakSanitizer|ThreadSanitizer|UndefinedBehaviorSanitizer|runtime error" "$work/err.txt"; then
        fail "$1: a sanitizer report"
    fi
}

# Whether the program (APP_PID) has ended; if it has, sets STATUS to its exit status.
program_ended() {
    kill -0 "$APP_PID" 2>/dev/null && return 1
    local status=0
    wait "$APP_PID" || status=$?
    STATUS=$status
}

# Waits at most SECONDS for the program (APP_PID) to end. Sets STATUS to its exit status (empty
# while it still runs; APP_PID emptied once it has ended) and WAITED_MS to how long it took.
#   wait_end SECONDS
wait_end() {
    local i
    STATUS=
    for i in $(seq $(($1 * 20))); do
        if program_ended; then
            APP_PID=
            WAITED_MS=$(((i - 1) * 50))
            return 0
        fi
        sleep 0.05
    done
    WAITED_MS=$(($1 * 1000))
}

# Holds the left button down on the close box until the program ends, for at most SECONDS (as
# wait_end), then lets go.
hold_close_box() {
    point_at 170 90
    xdotool mousedown 1
    wait_end "$1"
    xdotool mouseup 1 || true
}
