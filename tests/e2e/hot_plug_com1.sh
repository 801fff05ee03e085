#!/usr/bin/env bash
# A bridge plugged in while the program shows "Disconnected": COM1 of
# SPI_Hardware.Ini names a link that does not exist at start; made later as a
# link to the virtual device's pseudo-terminal, the program probes that port
# alone and opens the device's window by itself. With WatchPorts=0 in
# SPI_Interface.Ini it stays disconnected. The run's trace shows every
# transaction, and none before the port appeared.
#   hot_plug_com1.sh EMULATOR PROGRAM
set -uo pipefail
emulator="$1"
program="$2"

top="$(mktemp -d)"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$top"
}
trap cleanup EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/emulator_on_com1.sh"
fail=0

# run DIR WATCH: the program in DIR for 7 s, the link made after 2 s; its
# status line in DIR/status.
run() {
  local dir="$1" watch="$2"
  mkdir -p "$dir"
  start_emulator_on_com1 "$emulator" "$dir" S || return 1
  pids+=("$emulator_pid")
  local pty
  pty="$(sed -n 's/^COM1=//p' "$dir/SPI_Hardware.Ini" | tr -d '\r')"
  sed -i "s|^COM1=.*|COM1=$dir/bridge|" "$dir/SPI_Hardware.Ini"
  if [ "$watch" = off ]; then printf '[Setup]\nWatchPorts=0\n' >"$dir/SPI_Interface.Ini"; fi
  # The time is taken just before the link appears: the program may find it
  # and trace its first transaction before a stamp taken after it.
  (sleep 2 && date +%s.%N >"$dir/plugged" && ln -s "$pty" "$dir/bridge") &
  (cd "$dir" && QT_QPA_PLATFORM=offscreen SPI_INTERFACE_EXIT_AFTER_MS=7000 \
    timeout 30 "$program" --trace "$dir/trace.jsonl" >"$dir/status" 2>"$dir/err")
}

run "$top/on" on
status="$(cat "$top/on/status")"
case "$status" in
  "Connected - Comm1; Last Connected: SPEED CONTROL; window: "*) echo "ok   connects by itself" ;;
  *) echo "FAIL plugged in, not connected: $status"; cat "$top/on/err"; fail=1 ;;
esac
# Only the appeared port was probed, once identified, within 2 s of the link.
if ! python3 - "$top/on/trace.jsonl" "$(cat "$top/on/plugged")" <<'CHECK'; then
import datetime, json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
plugged = float(sys.argv[2])
assert lines, "no transaction traced"
assert all(l["port"].startswith("COM1 ") and l["port"].endswith("/bridge") for l in lines), lines
first = datetime.datetime.fromisoformat(lines[0]["time"].replace("Z", "+00:00")).timestamp()
# The trace gives milliseconds: a transaction in the same millisecond as the
# stamp reads up to 1 ms earlier.
assert plugged - 0.001 <= first <= plugged + 2.0, (plugged, first)
assert lines[0]["request"] == "40 " + " ".join(["ff"] * 10), lines[0]
assert lines[0]["outcome"] == "answered", lines[0]
assert not any(int(l["request"].split()[0], 16) >= 0x80 for l in lines), "a write went out"
CHECK
  echo "FAIL the trace of the hot-plugged port"; head -5 "$top/on/trace.jsonl"; fail=1
else
  echo "ok   the trace: the appeared port alone, within 2 s, nothing written"
fi

run "$top/off" off
status="$(cat "$top/off/status")"
case "$status" in
  "Disconnected; "*) echo "ok   WatchPorts=0 leaves it disconnected" ;;
  *) echo "FAIL WatchPorts=0 connected: $status"; fail=1 ;;
esac
if [ -s "$top/off/trace.jsonl" ]; then
  echo "FAIL WatchPorts=0 sent something"; fail=1
fi
exit "$fail"
