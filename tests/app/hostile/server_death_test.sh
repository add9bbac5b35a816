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
ends_with_one_line "X server gone"
