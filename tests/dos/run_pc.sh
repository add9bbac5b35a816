#!/usr/bin/env bash
# Runs a DOS test on QEMU or Bochs, headless, from a boot disk of our own: the loader
# (platform/dos/loader) stands in for DOS, runs the programs one after another, sends their
# standard output to COM1 and ends the emulator with the last one's exit status.
#   run_pc.sh qemu|bochs FOLDER RESULTS --loader LOADER.BIN --bootdisk TOOL [--machine ega]
#             [--timeout SECONDS] [--copy FILE]... [--data GLOB]... [--run NAME]... [--stdin NAME]
#             [--status N] [--expect LINE]... [--file NAME REGEX]... [--no-end]
# --data: files a fixture left elsewhere, by a glob that must match at least one.
# RESULTS (in FOLDER) is what COM1 received; the files the programs wrote come back into FOLDER.
# Passes when the emulator ended in time with status N (default 0), no "LOADER:" line stopped the
# run (unless N is 255, the loader's own), and the results pass as run_test.sh's do (verdict.sh).
# Exits 77 (a skip) when the emulator is not installed.
set -uo pipefail

pc="$1" folder="$2" results="$3"
shift 3
loader="" tool="" machine=vga limit=300 want_status=0 stdin="" end=1
copies=() data=() runs=() expects=() files=()
while [ $# -gt 0 ]; do
  case "$1" in
    --loader) loader="$2"; shift 2 ;;
    --bootdisk) tool="$2"; shift 2 ;;
    --machine) machine="$2"; shift 2 ;;
    --timeout) limit="$2"; shift 2 ;;
    --copy) copies+=("$2"); shift 2 ;;
    --data) data+=("$2"); shift 2 ;;
    --run) runs+=("$2"); shift 2 ;;
    --stdin) stdin="$2"; shift 2 ;;
    --status) want_status="$2"; shift 2 ;;
    --expect) expects+=("$2"); shift 2 ;;
    --file) files+=("$2" "$3"); shift 3 ;;
    --no-end) end=0; shift ;;
    *) echo "run_pc.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
source "$(dirname "$0")/verdict.sh"

case "$pc" in
  qemu | bochs) ;;
  *) echo "run_pc.sh: no PC called $pc" >&2; exit 2 ;;
esac
if why="$(pc_missing "$pc")"; then
  echo "SKIP: $why"
  exit 77
fi

fresh_folder
stdin_args=()
[ -n "$stdin" ] && stdin_args=(--stdin "$stdin")
run_args=()
for r in "${runs[@]}"; do run_args+=(--run "$r"); done
disk="$folder/disk.img"
"$tool" "$disk" "$loader" "${run_args[@]}" "${stdin_args[@]}" "${copies[@]}" || fail "cannot make the boot disk"

# The loader writes "EXIT n" to port E9h when the last program ends: QEMU's debug console and
# Bochs's E9 hack both take it, so both runs read the status the same way.
if [ "$pc" = qemu ]; then
  vga=std
  [ "$machine" = ega ] && vga=none  # no VGA and no VGA BIOS: int 10h AX=1A00h finds no VGA
  timeout --kill-after=10 "$limit" qemu-system-i386 -accel tcg -icount shift=0,sleep=off -m 16 -display none -vga "$vga" \
    -monitor none -nic none -no-reboot -parallel none \
    -drive "file=$disk,format=raw,if=ide" -serial "file:$folder/$results" \
    -debugcon "file:$folder/exit.txt" -device isa-debug-exit,iobase=0xf4,iosize=4 \
    > "$folder/qemu.log" 2>&1
  status=$?
  # isa-debug-exit ends QEMU with (value << 1) | 1; anything else means the loader never got there.
  timed_out "$status" && { tr -d '\r' < "$folder/$results"; fail "QEMU did not finish within $limit s"; }
  [ $((status & 1)) -eq 1 ] || { cat "$folder/qemu.log"; fail "QEMU ended with status $status, not through the loader"; }
else
  vga_rom=/usr/share/vgabios/vgabios.bin
  if [ "$machine" = ega ]; then
    # Bochs always has VGA hardware; an option ROM that only returns, in place of the VGA BIOS,
    # leaves int 10h without one, so AX=1A00h finds no VGA (the ROM's bytes sum to 0 mod 256).
    vga_rom="$folder/novga.rom"
    { printf '\x55\xaa\x01\xcb'; head -c 507 /dev/zero; printf '\x35'; } > "$vga_rom"
  fi
  size=$(stat -c %s "$disk")
  cat > "$folder/bochsrc" <<CONF
megs: 16
romimage: file=/usr/share/bochs/BIOS-bochs-latest
vgaromimage: file="$vga_rom"
display_library: sdl2
ata0-master: type=disk, path="$disk", mode=flat, cylinders=$((size / 516096)), heads=16, spt=63
boot: disk
com1: enabled=1, mode=file, dev="$folder/$results"
port_e9_hack: enabled=1
clock: sync=none
mouse: enabled=0
speaker: enabled=0
sound: waveoutdrv=dummy, waveindrv=dummy, midioutdrv=dummy
log: "$folder/bochs.log"
panic: action=fatal
error: action=report
info: action=report
CONF
  # Debian's Bochs has its debugger built in: "c" runs the machine, "quit" ends it after.
  printf 'c\nquit\n' > "$folder/bochs.rc"
  # SDL's dummy drivers: no window, no sound device, no port opened.
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout --kill-after=10 "$limit" \
    bochs -q -f "$folder/bochsrc" -rc "$folder/bochs.rc" < /dev/null > "$folder/exit.txt" 2>&1
  status=$?
  timed_out "$status" && { tr -d '\r' < "$folder/$results"; fail "Bochs did not finish within $limit s"; }
fi

[ -f "$folder/$results" ] && tr -d '\r' < "$folder/$results"
"$tool" --extract "$disk" "$folder" || fail "cannot read back the files the programs wrote"
got="$(grep -ao '^EXIT [0-9]*' "$folder/exit.txt" | tail -1 | cut -d' ' -f2)"
if [ -z "$got" ]; then
  # Bochs says why it stopped (a missing BIOS or display library, a panic) after this line.
  grep -a -A1 'exiting with the following message' "$folder/exit.txt"
  [ "$pc" = qemu ] && cat "$folder/qemu.log"
  fail "the run ended without the loader's exit (see $folder/exit.txt)"
fi
if [ "$want_status" != 255 ] && grep -aq '^LOADER:' "$folder/$results"; then
  fail "the loader stopped the run"
fi
[ "$got" = "$want_status" ] || fail "exit status $got, not $want_status"
echo "exit status $got"
verdict
