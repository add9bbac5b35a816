#!/usr/bin/env bash
# The Windows tests' Wine: wine_server.sh make|start|stop, in the prefix WINEPREFIX names.
#   make   makes the prefix if it is not there yet (about ten seconds, once a build)
#   start  makes it, then keeps a Wine server up until stop, so that each test's Wine starts at
#          once. A server started with no display serves no windows well (its desktop is
#          640 x 480): the window tests have a prefix of their own, whose server each starts
#          with its display
#   stop   ends that server and every Wine process in the prefix
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX names the prefix}"
# Wine's own processes (the server, services) outlive this script: they get a log of their own,
# not the test's output, which CTest would wait on until they end.
log=$WINEPREFIX.log
make_prefix() {
    command -v wine >/dev/null || { echo "wine is not installed (see setup.sh)"; exit 1; }
    [ ! -f "$WINEPREFIX/system.reg" ] || return 0
    mkdir -p "$WINEPREFIX"
    # No display while the prefix is made: its first-start windows would wait for nobody.
    local start
    start=$(date +%s%N)
    env -u DISPLAY wineboot --init </dev/null >>"$log" 2>&1
    wineserver --wait
    echo "made the Wine prefix $WINEPREFIX in $(( ($(date +%s%N) - start) / 1000000 )) ms"
}

case "${1:-}" in
  make)
    make_prefix
    ;;
  start)
    make_prefix
    wineserver --persistent </dev/null >>"$log" 2>&1 || true  # already up for this prefix
    for run in first second; do
      start=$(date +%s%N)
      env -u DISPLAY wine cmd /c exit 0 </dev/null >>"$log" 2>&1
      echo "the $run Wine program after the server started took $(( ($(date +%s%N) - start) / 1000000 )) ms"
    done
    ;;
  stop)
    wineserver --kill || true
    ;;
  *)
    echo "usage: wine_server.sh make|start|stop" >&2
    exit 2
    ;;
esac
