#!/usr/bin/env bash
# Under Wayland compositors (weston): one that offers no seat (its headless backend), which SDL's
# Wayland driver cannot start on, is refused with the failure path's message and status 1, not a
# crash; with a seat (weston in an Xvfb window), the compositor going away ends the program with
# one line saying so and status 1, not 0; on Xwayland, its X server going with the compositor is
# not taken for another program destroying the window.
#   wayland_test.sh PROGRAM X_CLIENT WORKDIR
set -euo pipefail
. "$(dirname "$0")/hostile.sh"

export XDG_RUNTIME_DIR="$work/runtime"
rm -rf "$XDG_RUNTIME_DIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=wayland-giornata-test

WESTON_PID=
trap 'status=$?; [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null; cleanup; [ -z "$FAILED" ] || exit 1; exit $status' EXIT

# Weston with BACKEND and any further options, on its own socket; returns once it listens.
start_weston() {  # BACKEND [OPTION...]
    local backend=$1
    shift
    rm -f "$XDG_RUNTIME_DIR/$socket" "$XDG_RUNTIME_DIR/$socket.lock" "$work/weston.log"
    weston --backend="$backend-backend.so" --socket="$socket" --idle-time=0 "$@" >"$work/weston.log" 2>&1 &
    WESTON_PID=$!
    local i
    for i in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && return 0
        sleep 0.05
    done
    echo "weston did not start"
    cat "$work/weston.log"
    return 1
}

stop_weston() {
    kill "$WESTON_PID"
    wait "$WESTON_PID" 2>/dev/null || true
    WESTON_PID=
}

# The program with ENV (passed to env), its output in $work; sets APP_PID.
start_bare() {
    (cd "$work" && exec env "$@" "$program" </dev/null >"$work/out.txt" 2>"$work/err.txt") &
    APP_PID=$!
}

# No seat.
start_weston headless
start_bare -u DISPLAY WAYLAND_DISPLAY="$socket"
wait_end 10
echo "no seat: status $STATUS, said: $(head -n1 "$work/out.txt")"
[ "$STATUS" = 1 ] || fail "no seat: status $STATUS, want 1 (139: SDL's driver crashed)"
grep -q "^Graphics error: .*no seat" "$work/out.txt" || fail "no seat: the message does not say so"
stop_weston

# A seat: weston as a window on Xvfb, its keyboard and pointer the X server's.
start_xvfb "$work" 1280x1024
start_weston x11 --width=1024 --height=768
start_bare -u DISPLAY WAYLAND_DISPLAY="$socket"
sleep 3
program_ended && fail "a seat: the program ended at once (status $STATUS): $(cat "$work/out.txt")"
stop_weston
wait_end 3
echo "compositor gone: status $STATUS, said: $(grep '^giornata' "$work/err.txt" || true)"
[ "$STATUS" = 1 ] || fail "compositor gone: status $STATUS, want 1"
grep -qx "giornata: the Wayland compositor went away" "$work/err.txt" || fail "compositor gone: not said"
no_sanitizer_report "compositor gone"
stop_xvfb

# Xwayland, started by weston for its X clients.
if ! command -v Xwayland >/dev/null; then
    echo "Xwayland missing: its case is left out"
    exit 0
fi
start_weston headless --xwayland
for i in $(seq 100); do
    display=$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | grep -o ':[0-9]*$' || true)
    [ -n "$display" ] && break
    sleep 0.05
done
[ -n "$display" ] || fail "weston started no X server"
export DISPLAY=$display
start_bare -u WAYLAND_DISPLAY
timeout 10 xdotool search --sync --onlyvisible --name '^GIORNATA$' >/dev/null || fail "Xwayland: no window"
stop_weston
wait_end 3
echo "Xwayland gone: status $STATUS, said: $(cat "$work/err.txt")"
[ "$STATUS" = 1 ] || fail "Xwayland gone: status $STATUS, want 1"
grep -q "destroyed by another program" "$work/err.txt" && fail "Xwayland gone: taken for another program destroying the window"
[ "$(grep -c . "$work/err.txt")" -eq 1 ] || fail "Xwayland gone: not one line"
no_sanitizer_report "Xwayland gone"
