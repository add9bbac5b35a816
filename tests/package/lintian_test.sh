#!/usr/bin/env bash
# Debian's package checker on what package.deb.build made, the source package and both binary
# packages (through the .changes file that lists them all), pedantic and informational tags
# shown: no error, no warning and no pedantic tag. Informational tags are allowed; the README
# explains each one left.
#   lintian_test.sh DEB_DIR
set -uo pipefail
command -v lintian >/dev/null || { echo "SKIP: lintian is not installed (see setup.sh)"; exit 77; }
changes=("$1"/giornata_*.changes)
[ "${#changes[@]}" -eq 1 ] && [ -f "${changes[0]}" ] || { echo "FAIL: not one .changes file in $1: ${changes[*]}"; exit 1; }
lintian --pedantic --display-info --fail-on error,warning,pedantic "${changes[0]}" 2>&1 | grep -v 'running with root privileges'
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || { echo "FAIL: lintian found errors, warnings or pedantic tags (status $status)"; exit 1; }
echo "lintian: no errors, no warnings, no pedantic tags in $(basename "${changes[0]}") and what it lists"
