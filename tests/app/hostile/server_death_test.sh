#!/usr/bin/env bash
# The X server goes away under the program: it ends promptly with one line saying so and an
# error status, never a signal, a second message or a sanitizer report.
#   server_death_test.sh PROGRAM X_CLIENT WORKDIR
set -euo pipefail
. "$(dirname "$0")/hostile.sh"

start_xvfb "$work" 1600x1200
start_program
point_at 250 120
sleep 0.3
stop_xvfb
wait_end 3
[ -n "$STATUS" ] || fail "still running 3 s after the X server went"
[ "$STATUS" -ne 0 ] && [ "$STATUS" -lt 128 ] || fail "status $STATUS (want an error status, not a signal)"
lines=$(grep -c . "$work/err.txt" || true)
[ "$lines" -eq 1 ] || fail "$lines lines on standard error, want one"
no_sanitizer_report "server gone"
echo "status $STATUS, said: $(cat "$work/err.txt")"
