#!/usr/bin/env bash
# The built program, started in a directory whose SPI_Hardware.Ini maps COM1
# to a virtual device on a pseudo-terminal, finds the device and opens its
# window. Every other port is mapped to nothing, so no port of this machine
# is tried.
#   finds_device_on_com1.sh EMULATOR PROGRAM
set -euo pipefail
emulator="$1"
program="$2"

dir="$(mktemp -d)"
emulator_pid=""
cleanup() {
  if [ -n "$emulator_pid" ]; then kill "$emulator_pid" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT

{
  echo "[Ports]"
  for n in 2 3 4 5 6 7 8 9 10; do echo "COM$n=$dir/absent"; done
  for n in 1 2 3 4; do echo "LPT$n=$dir/absent"; done
} >"$dir/SPI_Hardware.Ini"

"$emulator" --device S --ports-file "$dir/SPI_Hardware.Ini" >"$dir/emulator.out" 2>&1 &
emulator_pid=$!
for _ in $(seq 100); do
  grep -q " on /dev/" "$dir/emulator.out" 2>/dev/null && break
  sleep 0.1
done
grep -q " on /dev/" "$dir/emulator.out" || { echo "emulator did not start:"; cat "$dir/emulator.out"; exit 1; }

status="$(cd "$dir" && QT_QPA_PLATFORM=offscreen SPI_INTERFACE_EXIT_AFTER_MS=3000 \
  timeout 30 "$program")"
echo "status: $status"

fail=0
case "$status" in
  "Connected - Comm1; Last Connected: SPEED CONTROL; window: "*) ;;
  *) echo "unexpected status line"; fail=1 ;;
esac
grep -q "^LastConnected=Speed Control" "$dir/SPI_Interface.Ini" ||
  { echo "SPI_Interface.Ini does not name the device:"; cat "$dir/SPI_Interface.Ini"; fail=1; }
exit "$fail"
