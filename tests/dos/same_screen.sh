#!/usr/bin/env bash
# Whether the PCs' read-backs of the same run equal the desktop's screen, byte for byte.
#   same_screen.sh EXPECTED PC FILE [PC FILE]...
# Each PC's FILE must exist, be newer than EXPECTED (which this run's desktop fixture has just
# written, so a picture an earlier run left cannot pass) and equal it. A PC whose emulator is
# not installed is left out, with the reason; with none left the result is a skip (77).
set -uo pipefail
source "$(dirname "$0")/verdict.sh"

expected="$1"
shift
[ -f "$expected" ] || fail "no $expected (did the desktop fixture run?)"
compared=0
while [ $# -ge 2 ]; do
  pc="$1" file="$2"
  shift 2
  if why="$(pc_missing "$pc")"; then
    echo "$pc left out: $why"
    continue
  fi
  [ -f "$file" ] || fail "$pc wrote no $file: its run failed before it saved the screen"
  [ "$file" -nt "$expected" ] || fail "$file is older than $expected: not this run's"
  cmp "$file" "$expected" || fail "$pc's screen is not the desktop's"
  echo "$file: the desktop's screen"
  compared=$((compared + 1))
done
[ "$compared" -gt 0 ] || exit 77
echo "PASSED"
