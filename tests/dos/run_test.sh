#!/usr/bin/env bash
# Runs a DOS test in DOSBox, headless, and decides from the results file it leaves on the
# mounted folder (DOSBox's own exit status is always 0).
#   run_test.sh DOSBOX_SH FOLDER RESULTS [--machine TYPE] [--timeout SECONDS] [--copy FILE]...
#               [--expect LINE]... [--file NAME REGEX]... [--no-end] [--fresh NAME]...
#               -- DOS_COMMAND...
# Passes when DOSBox ended in time without "Exit to error", RESULTS exists, no line of it starts
# with FAIL, each --expect LINE is one of its lines, each --file NAME left on the folder matches
# REGEX as a whole (Perl syntax, \A and \z anchor it, CR and LF are as DOS wrote them), and
# (unless --no-end) one line is "END 0", which a test program writes only once it has run to its
# end. --fresh NAME: a file the programs write, deleted before the run so that an earlier run's
# cannot pass for this one's.
set -uo pipefail

dosbox_sh="$1" folder="$2" results="$3"
shift 3
machine=svga_s3
limit=240
end=1
copies=()
expects=()
files=()
while [ $# -gt 0 ]; do
  case "$1" in
    --machine) machine="$2"; shift 2 ;;
    --timeout) limit="$2"; shift 2 ;;
    --copy) copies+=("$2"); shift 2 ;;
    --expect) expects+=("$2"); shift 2 ;;
    --file) files+=("$2" "$3"); shift 3 ;;
    --no-end) end=0; shift ;;
    --fresh) rm -f "$folder/$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "run_test.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

mkdir -p "$folder"
for f in "${copies[@]}"; do cp "$f" "$folder/" || exit 1; done
rm -f "$folder/$results"
for ((i = 0; i < ${#files[@]}; i += 2)); do rm -f "$folder/${files[i]}"; done

source "$(dirname "$0")/verdict.sh"

"$dosbox_sh" --headless --machine "$machine" --timeout "$limit" "$folder" "$@"
status=$?
[ -f "$folder/$results" ] && tr -d '\r' < "$folder/$results"
if [ "$status" -ne 0 ]; then
  timed_out "$status" && fail "DOSBox did not finish within $limit s"
  fail "DOSBox ended with status $status (log: $folder/dosbox.log)"
fi
if grep -q "Exit to error" "$folder/dosbox.log"; then
  grep "Exit to error" "$folder/dosbox.log"
  fail "DOSBox stopped the program"
fi
verdict
