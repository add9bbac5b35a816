#!/usr/bin/env bash
# The program's command line, answered before any window: --help and --version on standard
# output with status 0; anything else refused with the usage on standard error and status 2.
# A display is there, so a program that went on to open its window would be seen doing so.
#   options_test.sh PROGRAM WORKDIR
set -uo pipefail
. "$(dirname "$0")/xvfb.sh"
program_and_workdir "$1" "$2"
fail() { echo "FAIL: $*"; exit 1; }
start_xvfb "$work" 800x600

# ARGS (one word each), status, what standard output holds, what standard
# error holds ("" nothing).
cases=(
  "--help;0;^Usage: giornata \[--help \| --version\]$;"
  "--version;0;^giornata [0-9]+\.[0-9]+$;"
  "--frobnicate;2;;^giornata: unknown option '--frobnicate'$"
  "-h;2;;^giornata: unknown option '-h'$"
  "today;2;;^giornata: takes no arguments, but was given 'today'$"
  "-;2;;^giornata: takes no arguments, but was given '-'$"
  "--help --version;2;;^giornata: takes one option at most, but was also given '--version'$"
  "--version x;2;;^giornata: takes one option at most, but was also given 'x'$"
)
for c in "${cases[@]}"; do
    IFS=';' read -r args want out err <<<"$c"
    # shellcheck disable=SC2086  # the words of ARGS
    (cd "$work" && timeout 5 "$program" $args </dev/null >"$work/out.txt" 2>"$work/err.txt")
    status=$?
    [ "$status" -eq "$want" ] || fail "$args: status $status, want $want (124: it started and waited)"
    if [ -n "$out" ]; then
        grep -Eq "$out" "$work/out.txt" || fail "$args: standard output: $(cat "$work/out.txt")"
        [ ! -s "$work/err.txt" ] || fail "$args: wrote to standard error: $(cat "$work/err.txt")"
    else
        [ ! -s "$work/out.txt" ] || fail "$args: wrote to standard output: $(cat "$work/out.txt")"
        head -n1 "$work/err.txt" | grep -Eq "$err" || fail "$args: standard error: $(cat "$work/err.txt")"
        grep -q '^Usage: giornata' "$work/err.txt" || fail "$args: no usage on standard error"
    fi
    if xdotool search --name '^GIORNATA$' >/dev/null 2>&1; then fail "$args: a window opened"; fi
    echo "$args: status $status"
done

# Standard output that cannot be written: said on standard error, status 1.
(cd "$work" && timeout 5 "$program" --help >/dev/full 2>"$work/err.txt")
status=$?
[ "$status" -eq 1 ] || fail "--help into a full disk: status $status, want 1"
grep -q "cannot write" "$work/err.txt" || fail "--help into a full disk: said $(cat "$work/err.txt")"
echo "--help into a full disk: status 1"
