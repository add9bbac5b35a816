# The verdict on a DOS test's results, shared by run_test.sh (DOSBox), run_pc.sh (QEMU, Bochs)
# and run_dosx.sh (DOSBox-X). Sourced; expects folder, results, end and the arrays expects and
# files (name, regex pairs) to be set, and ends the script: "PASSED" and status 0, or
# "FAIL: why" and status 1.
fail() {
  echo "FAIL: $*"
  exit 1
}

# Whether an emulator's status is timeout's own: 124 when the limit ran out, 137 when it had to
# kill the emulator after.
timed_out() {
  [ "$1" -eq 124 ] || [ "$1" -eq 137 ]
}

# pc_missing PC: true, with the reason on standard output, when PC's emulator is not here (a
# PC's tests are then skipped, and nothing is compared with it).
pc_missing() {
  local here
  here="$(dirname "${BASH_SOURCE[0]}")"
  case "$1" in
    dos) command -v dosbox > /dev/null || { echo "dosbox is not installed (Debian: dosbox)"; return 0; } ;;
    qemu) command -v qemu-system-i386 > /dev/null || { echo "qemu-system-i386 is not installed (Debian: qemu-system-x86)"; return 0; } ;;
    bochs) command -v bochs > /dev/null || { echo "bochs is not installed (Debian: bochs, bochsbios, vgabios and bochs-sdl)"; return 0; } ;;
    dosx)
      command -v node > /dev/null || { echo "node is not installed (Debian: nodejs)"; return 0; }
      [ -f "${GIORNATA_EMULATORS:-$here/dosx/node_modules/emulators}/package.json" ] ||
        { echo "the npm package emulators is not installed (bash setup.sh test runs npm ci in tests/dos/dosx)"; return 0; } ;;
    *) echo "no PC called $1"; return 0 ;;
  esac
  return 1
}

# The folder made anew, as this test's alone, so that nothing of an earlier run may pass for this
# one's; each pattern in data names files an earlier fixture wrote, added to copies.
fresh_folder() {
  local pattern f found
  rm -rf "$folder"
  mkdir -p "$folder"
  for pattern in "${data[@]}"; do
    found=0
    for f in $pattern; do
      [ -f "$f" ] && { copies+=("$f"); found=1; }
    done
    [ "$found" = 1 ] || fail "no file $pattern (did the fixture that writes it run?)"
  done
}

verdict() {
  [ -f "$folder/$results" ] || fail "no $results: the program did not run"
  local lines want name regex i
  lines="$(tr -d '\r' < "$folder/$results")"
  if grep -q '^FAIL' <<<"$lines"; then fail "$(grep -c '^FAIL' <<<"$lines") failed"; fi
  for want in "${expects[@]}"; do
    grep -qxF -- "$want" <<<"$lines" || fail "no line \"$want\" in $results"
  done
  for ((i = 0; i < ${#files[@]}; i += 2)); do
    name="${files[i]}" regex="${files[i + 1]}"
    [ -f "$folder/$name" ] || fail "no $name"
    if ! grep -qPz -- "$regex" "$folder/$name"; then
      echo "$name holds:"
      od -c "$folder/$name" | head -20
      fail "$name does not match $regex"
    fi
  done
  if [ "$end" = 1 ]; then
    grep -qx "END 0" <<<"$lines" || fail "the program did not reach its end"
  fi
  echo "PASSED"
  exit 0
}
