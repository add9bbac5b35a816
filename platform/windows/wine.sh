#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: wine.sh PROGRAM.EXE [ARG...]
# The Wine prefix is WINEPREFIX (the tests give each build its own); Wine's own chatter is off,
# and a fresh prefix installs neither Mono nor Gecko, whose installers would wait for a click.
set -euo pipefail
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$@"
