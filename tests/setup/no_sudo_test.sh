#!/usr/bin/env bash
# setup.sh run by a user who is not root and has no sudo, with packages missing: it names them,
# gives the line to hand an administrator and how to go on, ends with status 1, and neither
# installs nor builds anything. The user's tools are a folder of our own: dpkg-query that finds
# nothing installed, apt-get and cmake that only note being called, and no sudo.
#   no_sudo_test.sh SETUP_SH WORKDIR
set -uo pipefail
setup=$(realpath "$1")
work=$2
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$work"
mkdir -p "$work/bin"
chmod 755 "$work" "$work/bin"
for tool in id grep dirname; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
for tool in apt-get cmake; do printf '#!/bin/sh\necho "%s called" >>"%s/called"\n' "$tool" "$work" >"$work/bin/$tool"; done
chmod 755 "$work/bin/"*
touch "$work/called" "$work/out.txt" "$work/err.txt"
chmod 666 "$work/called" "$work/out.txt" "$work/err.txt"

# As nobody when the test runs as root, as the CI does.
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
"${as_user[@]}" env -i PATH="$work/bin" /bin/bash "$setup" run >"$work/out.txt" 2>"$work/err.txt"
status=$?
cat "$work/err.txt"
[ "$status" -eq 1 ] || fail "status $status, want 1"
[ ! -s "$work/called" ] || fail "went on: $(cat "$work/called")"
grep -q "sudo: command not found" "$work/err.txt" && fail "asked for sudo, which is not there"
for p in g++ cmake libsdl2-dev hershey-fonts-data; do
    grep -q "missing: .*$p" "$work/err.txt" || fail "does not name $p among the missing packages"
done
grep -q "apt-get install .*libsdl2-dev" "$work/err.txt" || fail "gives no apt-get line for an administrator"
grep -q "bash setup.sh run" "$work/err.txt" || fail "does not say how to go on"
