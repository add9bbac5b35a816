#!/usr/bin/env bash
# Debian's package checker on the package build_deb.sh made: no error and no warning.
#   lintian_test.sh DEB_DIR
set -uo pipefail
command -v lintian >/dev/null || { echo "SKIP: lintian is not installed (apt-get install lintian)"; exit 77; }
debs=("$1"/giornata_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no package in $1"; exit 1; }
# Informational tags are shown too, but only errors and warnings fail.
lintian --display-info --fail-on error,warning "${debs[@]}" 2>&1 | grep -v 'running with root privileges'
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || { echo "FAIL: lintian found errors or warnings (status $status)"; exit 1; }
echo "lintian: no errors, no warnings"
