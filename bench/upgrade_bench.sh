#!/usr/bin/env bash
# Upgrade time of a 32 KiB firmware (16-byte records) against the emulator on
# COM1 (a pseudo-terminal paced at 19200 baud), beside its line-rate limit:
# every frame and answer read on the wire (a transaction of n data bytes
# moves n + 6 characters each way at 19200 baud, 10 bits a character) plus
# the waits (7 ms twice per record, 10 s erase). Target: limit / measured
# >= 0.9.
#   bench/upgrade_bench.sh [RUNS]     (after scripts/build.sh)
# The first run unlocks the emulated Speed Control from its firmware; later
# runs find it in its boot loader. Each run prints its own figures line; the
# whole-process times follow (one run lasts about four minutes).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-3}"
build="$root/build"

dir="$(mktemp -d)"
emulator_pid=""
cleanup() {
  if [ -n "$emulator_pid" ]; then kill "$emulator_pid" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT

source "$root/scripts/emulator_on_com1.sh"
start_emulator_on_com1 "$build/spi-device-emulator" "$dir" U
"$build/upgrade_bench" --write-file "$dir/QRB32K.nrv"

echo "== one upgrade of a 32 KiB firmware, $runs runs after one warm-up"
bash "$root/bench/side_by_side.sh" -n "$runs" --warmup 1 \
  "exec '$build/upgrade_bench' '$dir' '$dir/QRB32K.nrv' U >>'$dir/figures' 2>&1"
echo "== figures of each run (the first is the warm-up)"
cat "$dir/figures"
