#!/usr/bin/env bash
# Four upgrades side by side against one alone: spictl upgrading the virtual
# devices on COM1..COM4 (each a pseudo-terminal paced at 19200 baud) with one
# command, beside spictl upgrading the device on COM1 only, in turn, with the
# ratio of the two pair by pair. Target: four at once / one alone <= 1.15.
#   bench/many_upgrades_bench.sh [RUNS]     (after scripts/build.sh spictl
#                                            spi-device-emulator upgrade_bench)
# The firmware is upgrade_bench's 32 KiB (16-byte records): one run of each
# lasts about four minutes. Every run unlocks the devices from the firmware
# the run before left them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-2}"
build="$root/build"

dir="$(mktemp -d)"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$dir"
}
trap cleanup EXIT

source "$root/scripts/emulator_on_com1.sh"
for com in 1 2 3 4; do
  mkdir -p "$dir/dev$com"
  start_emulator_on_com1 "$build/spi-device-emulator" "$dir/dev$com" U
  pids+=("$emulator_pid")
done
{
  echo "[Ports]"
  for com in 1 2 3 4; do
    echo "COM$com=$(sed -n 's/.* on \(\/dev\/[^ ]*\).*/\1/p' "$dir/dev$com/emulator.out")"
  done
  for com in 5 6 7 8 9 10; do echo "COM$com=$dir/absent"; done
  for com in 1 2 3 4; do echo "LPT$com=$dir/absent"; done
} >"$dir/SPI_Hardware.Ini"
"$build/upgrade_bench" --write-file "$dir/QRB32K.nrv"

cd "$dir"
spictl="$build/spictl"
echo "== four upgrades at once (A) against one alone (B), $runs pairs"
bash "$root/bench/side_by_side.sh" -n "$runs" --warmup 0 \
  "'$spictl' upgrade QRB32K.nrv --port COM1 --port COM2 --port COM3 --port COM4 --yes --quiet" \
  "'$spictl' upgrade QRB32K.nrv --port COM1 --yes --quiet"
