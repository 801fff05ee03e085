# Sourced by scripts that run the program against a virtual device:
#   start_emulator_on_com1 EMULATOR DIR LETTER [EMULATOR OPTIONS...]
# writes DIR/SPI_Hardware.Ini with COM1 on the emulator's pseudo-terminal and
# every other port mapped to nothing (so no port of this machine is tried),
# starts the emulator in the background with that letter, waits until it is
# up, and sets emulator_pid. The caller kills emulator_pid when done.
start_emulator_on_com1() {
  local emulator="$1" dir="$2" letter="$3"
  shift 3
  {
    echo "[Ports]"
    for n in 2 3 4 5 6 7 8 9 10; do echo "COM$n=$dir/absent"; done
    for n in 1 2 3 4; do echo "LPT$n=$dir/absent"; done
  } >"$dir/SPI_Hardware.Ini"
  "$emulator" --device "$letter" --ports-file "$dir/SPI_Hardware.Ini" "$@" >"$dir/emulator.out" 2>&1 &
  emulator_pid=$!
  for _ in $(seq 100); do
    grep -q " on /dev/" "$dir/emulator.out" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "emulator did not start:"
  cat "$dir/emulator.out"
  return 1
}
