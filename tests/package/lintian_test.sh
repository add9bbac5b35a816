#!/usr/bin/env bash
# Debian's package checker on what package.deb.build made, the source package and both binary
# packages (through the .changes file that lists them all), pedantic and informational tags
# shown: no error, no warning and no pedantic tag, and every informational tag named in the
# README, which explains why it stays.
#   lintian_test.sh DEB_DIR README
set -uo pipefail
command -v lintian >/dev/null || { echo "SKIP: lintian is not installed (see setup.sh)"; exit 77; }
readme=$2
changes=("$1"/giornata_*.changes)
[ "${#changes[@]}" -eq 1 ] && [ -f "${changes[0]}" ] || { echo "FAIL: not one .changes file in $1: ${changes[*]}"; exit 1; }
report=$(lintian --pedantic --display-info --fail-on error,warning,pedantic "${changes[0]}" 2>&1)
status=$?
grep -v 'running with root privileges' <<<"$report"
[ "$status" -eq 0 ] || { echo "FAIL: lintian found errors, warnings or pedantic tags (status $status)"; exit 1; }
# "I: giornata: tag-name context": the tag is the word after the package's name.
unexplained=$(sed -n 's/^I: [^ ]*: \([a-z0-9.+-]*\).*/\1/p' <<<"$report" | sort -u |
    while read -r tag; do grep -qF "\`$tag\`" "$readme" || echo "$tag"; done)
[ -z "$unexplained" ] || { echo "FAIL: informational tags the README does not explain: $unexplained"; exit 1; }
echo "lintian: no errors, warnings or pedantic tags in $(basename "${changes[0]}") and what it lists; every informational tag explained"
