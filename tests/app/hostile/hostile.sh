# Helpers for the hostile-desktop tests, on top of xvfb.sh: a window manager on the test's own
# display, the program started and awaited, and the year as the window shows it. Sourced by a
# script called as   SCRIPT PROGRAM X_CLIENT WORKDIR
. "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"
program_and_workdir "$1" "$3"
x_client=$(realpath "$2")

# KEEP_GOING=1 in the environment: report every failure of a run, not only the first.
FAILED=
fail() {
    echo "FAIL: $*"
    if [ -n "${KEEP_GOING:-}" ]; then
        FAILED=1
        return 0
    fi
    if [ -s "$work/err.txt" ]; then
        echo "--- program's standard error:"
        tail -n 20 "$work/err.txt"
    fi
    exit 1
}

# As xvfb.sh's, but with the window's place asked of the X server itself: under a window manager
# that reparents it, xdotool's position is off by the frame. Also sets WIN_X, WIN_Y, WIN_W, WIN_H.
find_window() {
    WIN=$(timeout 10 xdotool search --sync --onlyvisible --name '^GIORNATA$' | head -n1)
    [ -n "$WIN" ] || { echo "no GIORNATA window"; return 1; }
    local info
    info=$(xwininfo -id "$WIN")
    WIN_X=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
    WIN_Y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
    WIN_W=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
    WIN_H=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
    place_screen "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H"
}

OB_PID=
trap 'status=$?; [ -n "$OB_PID" ] && kill "$OB_PID" 2>/dev/null; cleanup; [ -z "$FAILED" ] || exit 1; exit $status' EXIT

# Openbox, with its own small configuration (two desktops), on the display start_xvfb made;
# returns once it manages windows.
start_openbox() {
    openbox --sm-disable --config-file "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/openbox.xml" >"$work/openbox.log" 2>&1 &
    OB_PID=$!
    local i
    for i in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    echo "openbox did not start"
    cat "$work/openbox.log"
    return 1
}

# The program ends by itself within 3 s (its window or X server gone), with an error status, not a
# signal, and one line on standard error saying why.
#   ends_with_one_line WHAT
ends_with_one_line() {
    wait_end 3
    [ -n "$STATUS" ] || fail "$1: still running 3 s later"
    [ "$STATUS" -ne 0 ] && [ "$STATUS" -lt 128 ] || fail "$1: status $STATUS (want an error status, not a signal)"
    local lines
    lines=$(grep -c . "$work/err.txt" || true)
    [ "$lines" -eq 1 ] || fail "$1: $lines lines on standard error, want one"
    no_sanitizer_report "$1"
    echo "$1: status $STATUS, said: $(cat "$work/err.txt")"
}

# The close box ends the program with status 0, and nothing was reported meanwhile.
ends_from_close_box() {
    hold_close_box 5
    [ -n "$STATUS" ] || fail "$1: the close box no longer ends the program"
    APP_PID=
    [ "$STATUS" -eq 0 ] || fail "$1: exit status $STATUS after the close box"
    no_sanitizer_report "$1"
}

# The year the window shows (its box appears once the year has stepped).
year() { "$x_client" text "$ORIGIN_X" "$ORIGIN_Y" "$SCALE" 247 227 6; }
