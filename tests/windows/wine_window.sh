# Helpers for the tests that run a Windows program in a window under Wine, on top of
# tests/app/hostile/hostile.sh (sourced first): the prefix's server started with the test's
# display, the program started and its window awaited. Sourced, not run.

# The prefix's server starts with this test's display and ends with the test: one started with
# another display, or none, would give the window a desktop of the wrong size. Call once the
# display is up.
start_wine_server() {
    wineserver --kill 2>/dev/null || true
    trap 'status=$?; [ -n "$OB_PID" ] && kill "$OB_PID" 2>/dev/null; cleanup; wineserver --kill 2>/dev/null; [ -z "$FAILED" ] || exit 1; exit $status' EXIT
    wineserver --persistent </dev/null >>"$work/wineserver.log" 2>&1 || true
}

# Waits for a visible window of that name, up to SECONDS: a Wine program's first window, with
# the machine loaded by other tests, can take far longer than a native one's.
#   await_window NAME SECONDS
await_window() {
    local i
    for i in $(seq $(($2 * 10))); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "no $1 window $2 s after the program started"
}

# Starts the Windows program (program, from program_and_workdir) under wine.sh (wine_sh) in
# DIR, its output kept in the work folder, and waits for its window (find_window).
#   start_exe [DIR]
start_exe() {
    # The last run's window may outlive its process a moment: not that one.
    local i
    for i in $(seq 100); do
        xdotool search --onlyvisible --name '^GIORNATA$' >/dev/null 2>&1 || break
        sleep 0.05
    done
    (cd "${1:-$work}" && exec "$wine_sh" "$program" </dev/null >"$work/out.txt" 2>"$work/err.txt") &
    APP_PID=$!
    await_window GIORNATA 60
    find_window
}
