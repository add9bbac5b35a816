#!/usr/bin/env bash
# The packaged program has the hardening Debian's build flags give it (hardening=+all): a
# position-independent executable, the stack protector, fortified functions, read-only
# relocations bound at start. Control-flow protection is not asked for: bookworm's dpkg-buildflags
# has no -fcf-protection (dpkg 1.22 adds it).
#   hardening_test.sh DEB_DIR WORKDIR
set -euo pipefail
command -v hardening-check >/dev/null || { echo "SKIP: hardening-check is not installed (devscripts; see setup.sh)"; exit 77; }
debs=("$1"/giornata_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: not one package in $1: ${debs[*]}"; exit 1; }
rm -rf "$2"
dpkg-deb -x "${debs[0]}" "$2"
hardening-check --nocfprotection "$2/usr/bin/giornata" || { echo "FAIL: hardening-check"; exit 1; }
