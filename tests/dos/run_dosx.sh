#!/usr/bin/env bash
# Runs a DOS test on DOSBox-X (WebAssembly, under Node: dosx/run.js), headless, with a folder of
# its own as drive C:, and decides from the results file the batch leaves there.
#   run_dosx.sh FOLDER RESULTS [--cpu TYPE] [--fpu FPU] [--machine TYPE] [--timeout SECONDS]
#               [--copy FILE]... [--data GLOB]... [--expect LINE]... [--file NAME REGEX]...
#               [--no-end] -- DOS_COMMAND...
# --cpu and --fpu are DOSBox-X's cputype and fpu (default 386 and a 387); --data: files a
# fixture left elsewhere, by a glob that must match at least one. Passes as run_test.sh's do
# (verdict.sh). Exits 77 (a skip) when Node or the npm package is not installed.
set -uo pipefail

folder="$1" results="$2"
shift 2
options=() limit=240 end=1
copies=() data=() expects=() files=()
while [ $# -gt 0 ]; do
  case "$1" in
    --cpu | --fpu | --machine) options+=("$1" "$2"); shift 2 ;;
    --timeout) limit="$2"; shift 2 ;;
    --copy) copies+=("$2"); shift 2 ;;
    --data) data+=("$2"); shift 2 ;;
    --expect) expects+=("$2"); shift 2 ;;
    --file) files+=("$2" "$3"); shift 3 ;;
    --no-end) end=0; shift ;;
    --) shift; break ;;
    *) echo "run_dosx.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
here="$(dirname "$0")"
source "$here/verdict.sh"
if why="$(pc_missing dosx)"; then
  echo "SKIP: $why"
  exit 77
fi

fresh_folder
for f in "${copies[@]}"; do cp "$f" "$folder/" || fail "cannot copy $f"; done

# This build of DOSBox-X now and then traps inside its own WebAssembly ("null function or
# function signature mismatch"): in DOS_CloseFile, as DOS_Terminate closes the handles of a
# program whose output the batch redirects to a file, more often on a loaded machine and for
# some programs far more than for others (a fault of the emulator, after which nothing of the
# run is left). Such a run is run
# again from the start, up to twelve times in all; any other ending is the test's.
for attempt in $(seq 12); do
  node "$here/dosx/run.js" "$folder" "${options[@]}" --timeout "$limit" -- "$@"
  status=$?
  [ "$status" -eq 3 ] || break
  echo "(DOSBox-X trapped on attempt $attempt)"
done
[ -f "$folder/$results" ] && tr -d '\r' < "$folder/$results"
[ "$status" -eq 124 ] && fail "DOSBox-X did not finish within $limit s"
[ "$status" -eq 3 ] && fail "DOSBox-X trapped on every attempt"
[ "$status" -eq 0 ] || fail "the DOSBox-X runner ended with status $status (log: $folder/dosx.log)"
grep -q "Exit to error" "$folder/dosx.log" && fail "DOSBox-X stopped the program (log: $folder/dosx.log)"
verdict
