#!/usr/bin/env bash
# spictl as a production-line script meets it: JSON documents with numbers
# as numbers, the setup files' keys and the same keys for every device; a
# failure document for every failure; a result that cannot be written fails
# the command; "read -o -"; the ports named when no device is found; an
# invalid time budget; a write cut short by Ctrl+C or by the time budget says
# whether it had been sent.
#   spictl_scripting.sh SPICTL EMULATOR
set -uo pipefail
SPICTL="$1"
EMULATOR="$2"
source "$(dirname "${BASH_SOURCE[0]}")/spictl_helpers.sh"

# check WHAT PYTHON-EXPRESSION: the expression holds for the document d in
# the last run's standard output.
check() {
  if python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert eval(sys.argv[2]), d' \
    "$last_dir/out" "$2" 2>"$top/check.err"; then
    echo "ok   $1"
  else
    echo "FAIL $1"
    cat "$top/check.err"
    show_last
    fail=1
  fi
}
transactions_in() { if [ -f "$1/log.jsonl" ]; then wc -l <"$1/log.jsonl"; else echo 0; fi; }
# Starts spictl in DIR in the background (its pid in bg_pid), with
# SPICTL_TIME_BUDGET=$budget when budget is set.
start_spictl() {
  local dir="$1"
  shift
  last_dir="$dir"
  if [ -n "${budget:-}" ]; then
    (cd "$dir" && SPICTL_TIME_BUDGET="$budget" exec "$SPICTL" "$@" >"$dir/out" 2>"$dir/err") &
  else
    (cd "$dir" && exec "$SPICTL" "$@" >"$dir/out" 2>"$dir/err") &
  fi
  bg_pid=$!
}
# Until DIR's device has logged a transaction the pattern matches.
wait_for_log() {
  for _ in $(seq 1000); do
    grep -qE "$2" "$1/log.jsonl" 2>/dev/null && return 0
    sleep 0.01
  done
  echo "FAIL the device never logged $2"
  fail=1
  return 1
}
crlf() { printf '%s\r\n' "$@"; }

sc="$top/sc"
boot="$top/boot"
mi="$top/mi"
device "$sc" U --set User_ID=123
device "$boot" U --boot
device "$mi" M
crlf "[Speed Control]" "Ver=901.0.14" "" "[Setup]" "MRC=31" >"$top/mrc31.osc"

echo "# the same keys for every device, numbers as numbers"
status_keys='["device_path", "family_letter", "fault", "kind", "letter", "port", "user_id", "version"]'
spictl "$sc" status --json
expect "status --json" 0
check "status keys" "sorted(d) == $status_keys"
check "a user ID stays text, the fault code is a number" \
  "d['user_id'] == '123' and d['fault']['code'] == 0 and d['family_letter'] is None"
spictl "$boot" status --json
expect "status --json of a boot loader" 0
check "the boot loader's status has the same keys" "sorted(d) == $status_keys"
check "with null where it has no value" \
  "d['version'] is None and d['user_id'] is None and d['fault'] is None and d['family_letter'] == 'U'"
for dir in "$sc" "$boot"; do
  spictl "$dir" list --json
  expect "list --json" 0
  check "every device the same keys" \
    "sorted(d['devices'][0]) == ['device_path', 'family_letter', 'kind', 'letter', 'port', 'user_id', 'version']"
done
spictl "$sc" read --json
expect "read --json" 0
setup_keys="sorted(l.split('=')[0] for l in d['setup_file'].split('[Setup]')[1].split() if not l.startswith('Ver='))"
check "settings are the setup file's keys" "sorted(d['settings']) == $setup_keys"
check "with numbers" \
  "all(type(v) is int for v in d['settings'].values()) and d['settings']['VM'] == 768000 and d['file'] is None"
spictl "$mi" read --json
expect "read --json of a Motor Interface" 0
check "Motor Interface settings" "d['settings']['MRC'] == 25 and d['settings']['CW_CCW'] in (0, 1)"
spictl "$sc" write ../mrc31.osc --dry-run --json
expect "write --dry-run --json" 0
check "write's keys" \
  "sorted(d) == ['differences', 'dry_run', 'file', 'kind', 'unverified', 'verified', 'written'] and d['written'] is False and d['verified'] is None"
check "differences as numbers" "{'name': 'MRC', 'device': 25, 'file': 31} in d['differences']"

echo "# every failure prints its document"
mkdir -p "$top/none"
{
  echo "[Ports]"
  for n in 1 2 3 4 5 6 7 8 9 10; do echo "COM$n=$top/none/absent"; done
  for n in 1 2 3 4; do echo "LPT$n=$top/none/absent"; done
} >"$top/none/SPI_Hardware.Ini"
# args | exit
failures=(
  "frobnicate --json|2"
  "--json write|2"
  "status --json --port COM11|2"
  "write --json ../missing.osc|6"
  "read --json --port COM2|3"
)
for entry in "${failures[@]}"; do
  IFS='|' read -r args want <<<"$entry"
  # shellcheck disable=SC2086
  spictl "$sc" $args
  expect "spictl $args" "$want"
  check "its document" "d['exit'] == $want and d['error']"
done
spictl "$boot" read --json
expect "read of a boot loader" 4
check "its document" "d['exit'] == 4 and 'boot loader' in d['error']"
spictl "$top/none" list --json
expect "list without a device" 3
check "the listing with the error" "d['devices'] == [] and d['exit'] == 3 and 'COM1..COM10' in d['error']"

echo "# results that cannot be written"
for args in "list" "status --json" "read" "read --json" "--help" "--version" "write --dry-run ../mrc31.osc"; do
  rc=0
  # shellcheck disable=SC2086
  (cd "$sc" && timeout 90 "$SPICTL" $args >/dev/full 2>"$sc/err") || rc=$?
  last_dir="$sc"
  expect "spictl $args > /dev/full" 1
  expect_text "says why" "$sc/err" "could not be written to standard output: No space left on device"
done
before="$(writes_in "$sc")"
rc=0
(cd "$sc" && timeout 90 "$SPICTL" write ../mrc31.osc >/dev/full 2>"$sc/err") || rc=$?
expect "write > /dev/full" 1
expect_text "nothing written" "$sc/err" "the differences could not be shown: nothing was written"
[ "$(writes_in "$sc")" = "$before" ] || { echo "FAIL a write whose differences were lost was sent"; fail=1; }

echo "# read -o -"
spictl "$sc" read -o -
expect "read -o -" 0
cp "$sc/out" "$top/dash.osc"
spictl "$sc" read
cmp -s "$sc/out" "$top/dash.osc" || { echo "FAIL read -o - differs from read"; fail=1; }
[ ! -e "$sc/-" ] || { echo "FAIL read -o - wrote a file named -"; fail=1; }

echo "# an invalid time budget"
for value in abc 0 -5; do
  before="$(transactions_in "$sc")"
  rc=0
  (cd "$sc" && SPICTL_TIME_BUDGET="$value" timeout 90 "$SPICTL" status --json >"$sc/out" 2>"$sc/err") ||
    rc=$?
  last_dir="$sc"
  expect "SPICTL_TIME_BUDGET=$value" 2
  check "refused" "d['exit'] == 2 and 'SPICTL_TIME_BUDGET=$value' in d['error']"
  [ "$(transactions_in "$sc")" = "$before" ] || { echo "FAIL the device was asked"; fail=1; }
done

echo "# no device: the ports tried, the port in use"
python3 -c 'import os,sys,time; m,s=os.openpty(); print(os.ttyname(s), flush=True); time.sleep(300)' \
  >"$top/silent.tty" &
device_pids+=($!)
for _ in $(seq 100); do [ -s "$top/silent.tty" ] && break; sleep 0.05; done
held="$top/held"
device "$held" U
mkdir -p "$top/scan"
{
  echo "[Ports]"
  echo "COM1=$(sed -n 's/^COM1=//p' "$held/SPI_Hardware.Ini")"
  echo "COM2=$(cat "$top/silent.tty")"
  for n in 3 4 5 6 7 8 9 10; do echo "COM$n=$top/scan/absent"; done
  for n in 1 2 3 4; do echo "LPT$n=$top/scan/absent"; done
} >"$top/scan/SPI_Hardware.Ini"
cp "$held/SPI_Hardware.Ini" "$top/held.ini"
# A dry run holds the port; stopped after its first transaction.
start_spictl "$held" write ../mrc31.osc --dry-run
holder=$bg_pid
wait_for_log "$held" '"command"'
kill -STOP "$holder"
spictl "$top/scan" status -q
expect "no device answered" 3
expect_text "the silent port tried" "$top/scan/err" \
  "Ports tried, where nothing answered: COM2 \\($(cat "$top/silent.tty")\\)"
expect_text "the held port named" "$top/scan/err" "COM1 \\(/dev/[^)]+\\) is in use by spictl \\(process $holder\\)"
expect_text "--port named" "$top/scan/err" "Name it with --port"
expect_text "SPI_Hardware.Ini named" "$top/scan/err" "the one read is $top/scan/SPI_Hardware.Ini"

echo "# Ctrl+C and the time budget say whether the write was sent"
kill -INT "$holder"
kill -CONT "$holder"
rc=0
wait "$holder" || rc=$?
last_dir="$held"
expect "Ctrl+C before any write" 130
expect_text "nothing written" "$held/err" "interrupted \\(Ctrl\\+C\\): nothing was written to the device"

for ending in interrupt budget; do
  dir="$top/cut-$ending"
  device "$dir" U
  budget=""
  [ "$ending" = budget ] && budget=8
  started=$SECONDS
  start_spictl "$dir" write ../mrc31.osc --json
  # Stopped in the wait after the write, before its read-back.
  wait_for_log "$dir" '"command":1[2-9][0-9]'
  kill -STOP "$bg_pid"
  if [ "$ending" = interrupt ]; then
    kill -INT "$bg_pid"
    want=130
    message="interrupted \\(Ctrl\\+C\\) after the write was sent: it was not checked"
  else
    left=$((budget + 1 - (SECONDS - started)))
    [ "$left" -le 0 ] || sleep "$left"
    want=9
    message="the time budget of 8 seconds ran out after the write was sent: it was not checked"
  fi
  kill -CONT "$bg_pid"
  rc=0
  wait "$bg_pid" || rc=$?
  expect "cut short after the write ($ending)" "$want"
  expect_text "says so" "$dir/err" "$message"
  expect_text "points at read" "$dir/err" "run \"spictl read\""
  check "the failure's document" "d['exit'] == $want and 'after the write was sent' in d['error']"
done
budget=""
exit "$fail"
