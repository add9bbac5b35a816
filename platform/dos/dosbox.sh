#!/usr/bin/env bash
# Runs DOS commands in DOSBox with a folder of the host as drive C:, then leaves DOSBox. The
# commands become FOLDER/RUN.BAT, and FOLDER/dosbox.conf the configuration.
#   dosbox.sh [--headless] [--machine TYPE] [--core CORE] [--timeout SECONDS] FOLDER COMMAND...
# --headless: no window and no sound (SDL's dummy drivers), DOSBox's own output in
# FOLDER/dosbox.log, the whole run bounded by a host timeout (default 300 s; the exit status is
# then 124). Without it DOSBox opens a window. Either way the emulated CPU runs as fast as it
# goes (cycles=max), since the program paces itself by counting, on DOSBox's dynamic core: its
# "auto" stays on the normal core for real-mode code, which runs a loop turn about 2.5 times
# slower. --core normal chooses that one.
set -euo pipefail

headless=0
machine=svga_s3
core=dynamic
limit=300
while [ $# -gt 0 ]; do
  case "$1" in
    --headless) headless=1; shift ;;
    --machine) machine="$2"; shift 2 ;;
    --core) core="$2"; shift 2 ;;
    --timeout) limit="$2"; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -lt 2 ]; then
  echo "usage: dosbox.sh [--headless] [--machine TYPE] [--core CORE] [--timeout SECONDS] FOLDER COMMAND..." >&2
  exit 2
fi
folder="$(cd "$1" && pwd)"
shift

conf="$folder/dosbox.conf"
{
  echo "[sdl]"
  echo "fullscreen=false"
  echo "[dosbox]"
  echo "machine=$machine"
  echo "memsize=16"
  echo "[cpu]"
  echo "core=$core"
  echo "cycles=max"
  echo "[mixer]"
  if [ "$headless" = 1 ]; then echo "nosound=true"; fi
  echo "[speaker]"
  echo "pcspeaker=true"
  echo "[autoexec]"
  echo "mount c \"$folder\""
  echo "c:"
  echo "call RUN.BAT"
  echo "exit"
} > "$conf"
# The commands as a batch file of their own, so labels and GOTO work as in any DOS batch.
for command in "$@"; do printf '%s\r\n' "$command"; done > "$folder/RUN.BAT"

if [ "$headless" = 1 ]; then
  # DOSBox keeps its user config in $HOME; a private one keeps runs apart and reproducible.
  export HOME="$folder/home"
  mkdir -p "$HOME"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout --kill-after=10 "$limit" dosbox -conf "$conf" > "$folder/dosbox.log" 2>&1
else
  exec dosbox -conf "$conf"
fi
