#!/usr/bin/env bash
# Start-up and Recall at wire speed, measured side by side in one run
# (bench/side_by_side.sh): the built program against a version-3 Speed Control of the
# emulator on COM1 (a pseudo-terminal paced at 19200 baud), next to a minimal
# Qt Widgets program's start-up on the same machine.
#   bench/startup_bench.sh [RUNS] [RECALLS]     (after scripts/build.sh)
# Prints the figures and the wire times the ratios are held against:
#   start-up to populated editor <= 1.3 x (minimal Qt start-up + wire time of
#   the identification, header and full read);  Recall <= 1.2 x its wire time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-10}"
recalls="${2:-20}"
build="$root/build"

dir="$(mktemp -d)"
emulator_pid=""
cleanup() {
  if [ -n "$emulator_pid" ]; then kill "$emulator_pid" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT

# COM1 is the emulator; no other port of this machine is tried.
source "$root/scripts/emulator_on_com1.sh"
start_emulator_on_com1 "$build/spi-device-emulator" "$dir" U

# Wire time of one transaction of n data bytes at 19200 baud, 10 bits a
# character: the request packet (n + 1 + 5 characters) and its answer.
wire_ms() { echo "scale=1; 2 * ($1 + 1 + 5) * 10 * 1000 / 19200" | bc; }
start_wire="$(echo "$(wire_ms 10) + $(wire_ms 8) + $(wire_ms 40)" | bc)"
recall_wire="$(wire_ms 40)"
echo "wire time: identification + header + full read = ${start_wire} ms; one Recall (full read) = ${recall_wire} ms"

# The program in the emulator's directory, ending once its editor has read
# the device (after n Recalls).
program() {
  echo "cd '$dir' && QT_QPA_PLATFORM=offscreen SPI_INTERFACE_EXIT_WHEN_READY=1 SPI_INTERFACE_RECALLS=$1 exec '$build/spi-interface'"
}
minimal="env QT_QPA_PLATFORM=offscreen $build/qt_minimal_start"
echo "status: $(sh -c "$(program 1)")"

echo "== start-up to populated editor (A) vs minimal Qt start-up (B)"
bash "$root/bench/side_by_side.sh" -n "$runs" "$(program 0)" "$minimal"

echo "== start-up with $recalls Recalls (A) vs start-up alone (B): (A - B) / $recalls is one Recall"
bash "$root/bench/side_by_side.sh" -n "$runs" "$(program "$recalls")" "$(program 0)"
