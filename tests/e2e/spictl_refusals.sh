#!/usr/bin/env bash
# What spictl refuses, and how it ends when there is no device or the device
# goes away: files of the other family, damaged, invalid or missing files, a
# device in its boot loader, no device, a device that stops answering
# mid-command, usage errors. Each with its exit code.
#   spictl_refusals.sh SPICTL EMULATOR
set -uo pipefail
SPICTL="$1"
EMULATOR="$2"
source "$(dirname "${BASH_SOURCE[0]}")/spictl_helpers.sh"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

sc="$top/sc"
mi="$top/mi"
device "$sc" U
device "$mi" M
crlf() { printf '%s\r\n' "$@"; }

echo "# setup files refused"
crlf "[MotorInterface]" "Ver=901.0.14" "" "[Setup]" "MRC=30" >"$top/job.mot"
crlf "[Speed Control]" "Ver=901.0.14" "" "[Setup]" "MRC=30" >"$top/job.osc"
spictl "$sc" write ../job.mot
expect "a .mot file for a Speed Control" 4
expect_text "names the family" "$sc/err" "Motor Interface setup file"
spictl "$mi" write ../job.osc
expect "an .osc file for a Motor Interface" 4

# file contents | exit | what the message names
cases=(
  "[Speed Control]|[Setup]|MRC=30|this line is garbage;6;line 4 is damaged"
  "[Speed Control]|[Setup]|MRC=30|VM=fast;6;line 4, key VM"
  "[Speed Control]|[Setup;6;line 2 is damaged"
  "[Speed Control]|[Setup]|MRC=500;6;line 3, key MRC"
  "[Speed Control]|[Setup];6;holds no settings"
  "[Setup]|MRC=30;6;does not begin with"
  ";6;does not begin with"
)
for entry in "${cases[@]}"; do
  IFS=';' read -r contents want message <<<"$entry"
  IFS='|' read -r -a lines <<<"$contents"
  crlf "${lines[@]}" >"$top/case.osc"
  spictl "$sc" write ../case.osc
  expect "refused: $contents" "$want"
  expect_text "message: $message" "$sc/err" "$message"
done
if [ "$(writes_in "$sc")" != 0 ]; then
  echo "FAIL a refused file was written to the device"
  fail=1
fi
printf 'MRC\0=3' >"$top/binary.mot"
spictl "$mi" write ../binary.mot
expect "a binary file" 6
spictl "$sc" write ../missing.osc
expect "a missing file" 6
expect_text "names the file" "$sc/err" "missing.osc: no such file"
spictl "$sc" read -o wrong.mot
expect "read into the other family's extension" 4

echo "# drive type of the file"
device "$top/old3" S --firmware 2.5.00 --drive-type 3
crlf "[Speed Control]" "Ver=901.0.14" "" "[Setup]" "MRC=30" "DrvType=2" "MSEL=16" >"$top/type2.osc"
spictl "$top/old3" write ../type2.osc
expect "a file of another drive type" 4
expect_text "names both types" "$top/old3/err" "type 2.*type 3"

echo "# a device in its boot loader"
device "$top/boot" U --boot
spictl "$top/boot" status
expect "status" 0
expect_text "boot loader" "$top/boot/out" "^kind: boot loader$"
spictl "$top/boot" list
expect "list" 0
expect_text "list" "$top/boot/out" "boot loader"
spictl "$top/boot" read
expect "read refused" 4
spictl "$top/boot" factory
expect "factory refused" 4

echo "# no device"
mkdir -p "$top/none"
{
  echo "[Ports]"
  for n in 1 2 3 4 5 6 7 8 9 10; do echo "COM$n=$top/none/absent"; done
  for n in 1 2 3 4; do echo "LPT$n=$top/none/absent"; done
} >"$top/none/SPI_Hardware.Ini"
for command in list status read factory; do
  spictl "$top/none" "$command"
  expect "$command without a device" 3
  expect_text "the main window's texts" "$top/none/err" \
    "Could not establish communications with an SPI Device."
  expect_text "the main window's advice" "$top/none/err" "Make sure that:"
done
spictl "$top/none" status --json
expect "status --json without a device" 3
if ! python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["exit"] == 3 and "SPI Device" in d["error"]' \
  "$top/none/out"; then
  echo "FAIL --json gives no error document"
  show_last
  fail=1
fi
spictl "$sc" status --port COM2
expect "a port that is not there" 3
spictl "$sc" status --port COM1
expect "the chosen port" 0
spictl "$sc" status --port "$(sed -n 's/^COM1=//p' "$sc/SPI_Hardware.Ini")"
expect "a device path" 0

echo "# the device stops answering"
# Transactions let through before the bridge goes silent: identification,
# header read, full read, write, read-back.
# A device of its own for each case, so that no other bridge reads its answers.
vanish() {
  local dir="$1" count="$2"
  device "$dir/device" U
  python3 "$here/vanishing_bridge.py" "$(sed -n 's/.* on \(\/dev\/[^ ]*\).*/\1/p' "$dir/device/emulator.out")" \
    "$count" >"$dir/bridge.out" 2>&1 &
  bridge_pid=$!
  device_pids+=("$bridge_pid")
  for _ in $(seq 100); do
    grep -q " on /dev/" "$dir/bridge.out" 2>/dev/null && break
    sleep 0.1
  done
  { echo "[Ports]"; echo "COM1=$(sed -n 's/.* on //p' "$dir/bridge.out")"; } >"$dir/SPI_Hardware.Ini"
}
crlf "[Speed Control]" "Ver=901.0.14" "" "[Setup]" "MRC=31" >"$top/mrc31.osc"
# count | command | exit | message
vanishings=(
  "1|status|3|stopped answering"
  "2|read|3|stopped answering"
  "3|write ../mrc31.osc|9|write was not confirmed"
  "4|write ../mrc31.osc|9|write was not confirmed"
)
for entry in "${vanishings[@]}"; do
  IFS='|' read -r count command want message <<<"$entry"
  dir="$top/vanish$count"
  vanish "$dir" "$count"
  started=$SECONDS
  # shellcheck disable=SC2086
  spictl "$dir" $command
  expect "gone after $count transactions: $command" "$want"
  expect_text "says so" "$dir/err" "$message"
  if ((SECONDS - started > 30)); then
    echo "FAIL took $((SECONDS - started)) s"
    fail=1
  fi
  kill "$bridge_pid" "$last_pid" 2>/dev/null
done

echo "# usage"
for args in "" "frobnicate" "read --dry-run" "write" "status --port COM11" "list --bogus" \
  "status extra"; do
  # shellcheck disable=SC2086
  spictl "$sc" $args
  expect "usage: spictl $args" 2
done
spictl "$sc" --help
expect "--help" 0
expect_text "help names the exit codes" "$sc/out" "Exit codes"
spictl "$sc" write --help
expect "write --help" 0
spictl "$sc" --version
expect "--version" 0
spictl "$sc" status --quiet
expect "--quiet" 0
if [ -s "$sc/err" ]; then
  echo "FAIL --quiet still wrote messages:"
  cat "$sc/err"
  fail=1
fi
exit "$fail"
