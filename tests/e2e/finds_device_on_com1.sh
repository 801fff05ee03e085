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

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/emulator_on_com1.sh"
start_emulator_on_com1 "$emulator" "$dir" S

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
