#!/usr/bin/env bash
# Case 0 of the file must compile under the thread-safety analysis; every other case it names
# must fail to, for the analysis' reason.
#   must_not_compile.sh CLANGXX FILE FLAGS...
set -uo pipefail
cxx=$1 file=$2
shift 2
check() { "$cxx" -fsyntax-only -Wthread-safety -Werror=thread-safety "$@" -DCASE="$case" "$file" 2>&1; }

case=0
if ! out=$(check "$@"); then
    echo "case 0 (the lock held) does not compile:"; echo "$out"; exit 1
fi
status=0
for case in $(grep -oE '^#elif CASE == [0-9]+' "$file" | grep -oE '[0-9]+$'); do
    if out=$(check "$@"); then
        echo "case $case compiles: the analysis did not see it"; status=1
    elif ! grep -q 'thread-safety' <<<"$out"; then
        echo "case $case fails, but not for the thread-safety analysis:"; echo "$out"; status=1
    else
        echo "case $case rejected: $(grep -m1 -oE 'error: .*' <<<"$out")"
    fi
done
exit $status
