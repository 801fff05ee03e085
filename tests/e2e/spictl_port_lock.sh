#!/usr/bin/env bash
# One program per port. While a spictl write works on a device, a second
# spictl on that port says who holds it, exits 3 and sends nothing; a scan
# skips the port and says so; the window program's scan leaves it alone too.
# The write ends unharmed and the port is free again. With the window program
# connected, spictl is refused the same way until the program has ended.
#   spictl_port_lock.sh SPICTL EMULATOR PROGRAM
set -uo pipefail
SPICTL="$1"
EMULATOR="$2"
PROGRAM="$3"
source "$(dirname "${BASH_SOURCE[0]}")/spictl_helpers.sh"

holder=""
trap '[ -z "$holder" ] || kill -CONT "$holder" 2>/dev/null; cleanup' EXIT

transactions_in() {
  if [ -f "$1/log.jsonl" ]; then wc -l <"$1/log.jsonl"; else echo 0; fi
}
# Until the device has seen more than $2 transactions.
wait_for_transaction() {
  for _ in $(seq 400); do
    [ "$(transactions_in "$1")" -gt "$2" ] && return 0
    sleep 0.05
  done
  echo "FAIL no transaction reached the device"
  fail=1
  return 1
}
# Whether process $1 has the device open.
has_port_open() {
  local fd
  for fd in "/proc/$1/fd/"*; do
    [ "$(readlink "$fd")" != "$path" ] || return 0
  done
  return 1
}
# Stops the holder between two transactions, with the port closed, so that
# only the lock keeps the port (its transactions open and close the port).
stop_between_transactions() {
  local state
  for _ in $(seq 500); do
    kill -STOP "$holder"
    for _ in $(seq 100); do
      state="$(awk '{ print $3 }' "/proc/$holder/stat" 2>/dev/null)"
      [ "$state" != "T" ] || break
      sleep 0.001
    done
    if [ "$state" = T ] && ! has_port_open "$holder"; then
      return 0
    fi
    kill -CONT "$holder"
    sleep 0.002
  done
  echo "FAIL the write was not caught between two transactions"
  fail=1
  return 1
}
# Until the device has seen no transaction for half a second.
wait_until_idle() {
  local seen=-1 now
  for _ in $(seq 100); do
    now="$(transactions_in "$sc")"
    [ "$now" != "$seen" ] || return 0
    seen="$now"
    sleep 0.5
  done
}
unchanged_log() {
  if [ "$(transactions_in "$sc")" != "$1" ]; then
    echo "FAIL $2: the device saw a transaction"
    fail=1
  else
    echo "ok   $2: nothing sent"
  fi
}

sc="$top/sc"
device "$sc" U
path="$(sed -n 's/^COM1=//p' "$sc/SPI_Hardware.Ini")"
printf '%s\r\n' "[Speed Control]" "Ver=901.0.14" "" "[Setup]" "MRC=31" >"$top/mrc31.osc"

echo "# a spictl write holds the port"
(cd "$sc" && exec "$SPICTL" write ../mrc31.osc >"$sc/first.out" 2>"$sc/first.err") &
holder=$!
# The lock is taken before the first transaction; stopped, the write keeps it.
wait_for_transaction "$sc" 0 || exit 1
stop_between_transactions || exit 1
before="$(transactions_in "$sc")"
in_use="COM1 \\($path\\) is in use by spictl \\(process $holder\\)"

for args in "status --port COM1" "write ../mrc31.osc --port COM1" "read --port $path"; do
  # shellcheck disable=SC2086
  spictl "$sc" $args
  expect "$args on the held port" 3
  expect_text "names the holder" "$sc/err" "^spictl: $in_use\$"
done
unchanged_log "$before" "--port"

for command in status list; do
  spictl "$sc" "$command"
  expect "$command scans past the held port" 3
  expect_text "says so" "$sc/err" "^$in_use\$"
  expect_text "and finds nothing else" "$sc/err" "Could not establish communications"
done
unchanged_log "$before" "the scans"

status="$(cd "$sc" && QT_QPA_PLATFORM=offscreen SPI_INTERFACE_EXIT_AFTER_MS=1000 \
  timeout 30 "$PROGRAM" 2>/dev/null)"
if [ "$status" != "Disconnected; Could not establish communications with an SPI Device." ]; then
  echo "FAIL the window program's scan: $status"
  fail=1
else
  echo "ok   the window program's scan leaves the held port alone"
fi
unchanged_log "$before" "the window program's scan"

kill -CONT "$holder"
rc=0
wait "$holder" || rc=$?
holder=""
last_dir="$sc"
cp "$sc/first.out" "$sc/out"
cp "$sc/first.err" "$sc/err"
expect "the held write" 0
expect_text "verified" "$sc/err" "written and verified"
spictl "$sc" status --port COM1
expect "the port is free once the write has ended" 0

echo "# the window program holds the port while it is connected"
before="$(transactions_in "$sc")"
(cd "$sc" && QT_QPA_PLATFORM=offscreen SPI_INTERFACE_EXIT_AFTER_MS=8000 \
  exec "$PROGRAM" >"$sc/window.out" 2>&1) &
window=$!
device_pids+=("$window")
wait_for_transaction "$sc" "$before" || exit 1
# Its editor has read the device and waits, the port closed.
wait_until_idle
before="$(transactions_in "$sc")"
spictl "$sc" status --port COM1
expect "status while the window program is connected" 3
expect_text "names it" "$sc/err" "^spictl: COM1 \\($path\\) is in use by spi-interface \\(process $window\\)\$"
unchanged_log "$before" "status while the window program is connected"
wait "$window"
spictl "$sc" status --port COM1
expect "the port is free once the window program has ended" 0
exit "$fail"
