#!/usr/bin/env bash
# An editor whose bridge is unplugged and plugged in again: COM1 is a link to
# the virtual device's pseudo-terminal, removed to unplug and made again to
# plug in. The editor says "Disconnected" at once, reads the device again when
# it comes back (nothing typed), and a device of another kind on the port is
# handed over to its own window. Nothing is written on the way.
#   hot_plug_editor.sh EMULATOR PROGRAM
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

# pty DIR LETTER: a virtual device in DIR; its pseudo-terminal in $pty.
pty() {
  mkdir -p "$1"
  start_emulator_on_com1 "$emulator" "$1" "$2" --log "$1/log.jsonl" || return 1
  pids+=("$emulator_pid")
  pty="$(sed -n 's/^COM1=//p' "$1/SPI_Hardware.Ini" | tr -d '\r')"
}

# run NAME EXIT_MS STEPS...: the program with COM1 = DIR/bridge (made first,
# to the Speed Control); each step "SECONDS TARGET" makes the link point to
# TARGET after that many seconds from the start ("-" removes it).
run() {
  local name="$1" exit_ms="$2"
  shift 2
  local dir="$top/$name"
  mkdir -p "$dir"
  cp "$top/s/SPI_Hardware.Ini" "$dir/"
  sed -i "s|^COM1=.*|COM1=$dir/bridge|" "$dir/SPI_Hardware.Ini"
  ln -s "$s_pty" "$dir/bridge"
  (
    for step in "$@"; do
      set -- $step
      sleep "$1"
      rm -f "$dir/bridge"
      if [ "$2" != - ]; then ln -s "$2" "$dir/bridge"; fi
    done
  ) &
  (cd "$dir" && QT_QPA_PLATFORM=offscreen SPI_INTERFACE_EXIT_AFTER_MS="$exit_ms" \
    timeout 40 "$program" --trace "$dir/trace.jsonl" >"$dir/status" 2>"$dir/err")
  status="$(cat "$dir/status")"
}

expect_status() {
  case "$status" in
    $2) echo "ok   $1" ;;
    *) echo "FAIL $1: $status"; fail=1 ;;
  esac
}

no_writes() {
  if grep -q '"request":"[89a-f][0-9a-f] ' "$top/$1/trace.jsonl"; then
    echo "FAIL $1: something was written"; fail=1
  fi
}

pty "$top/s" S; s_pty="$pty"
pty "$top/m" M; m_pty="$pty"

run unplugged 4000 "2 -"
expect_status "unplugged: the editor says Disconnected" "*window: *; editor: Disconnected"
no_writes unplugged

run back 7000 "2 -" "2 $s_pty"
expect_status "plugged in again: read again, connected" "*window: *; editor: Connected - COMM1"
reads_after="$(python3 - "$top/back/trace.jsonl" <<'CHECK'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
# After the unplug (transactions with no answer or none at all), an
# identification and then the editor's full read.
answered = [l for l in lines if l["outcome"] == "answered"]
print(sum(1 for l in answered if len(l["request"].split()) > 11))
CHECK
)"
if [ "${reads_after:-0}" -lt 2 ]; then
  echo "FAIL plugged in again: no full read after the return"; fail=1
else
  echo "ok   plugged in again: the device was read again"
fi
no_writes back

run other 8000 "2 -" "2 $m_pty"
expect_status "another kind on the port: its own window" "*Last Connected: MOTOR INTERFACE; window: *"
no_writes other
exit "$fail"
