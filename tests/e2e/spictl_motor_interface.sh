#!/usr/bin/env bash
# spictl against virtual Motor Interfaces of every drive class: list, status,
# read -> file -> write to a second device holding other settings -> read
# again gives the same file, --dry-run writes nothing, factory.
#   spictl_motor_interface.sh SPICTL EMULATOR
set -uo pipefail
SPICTL="$1"
EMULATOR="$2"
source "$(dirname "${BASH_SOURCE[0]}")/spictl_helpers.sh"

# letter  firmware  settings of the first device (the second keeps its own)
devices=(
  "M 3.0.00 MRC=40 MSEL=16 HCDT=800 CW_CCW=0"
  "M 2.0.00 MRC=40 MSEL=16 CW_CCW=0"
  "M 1.5.00 MRC=40 MHC=10 MSEL=8"
  "L 3.0.00 MRC=40 MSEL=100 HCDT=800"
  "L 2.5.00 MRC=40 HCDT=800 CW_CCW=0"
  "H 2.1.00 MRC=40 HLFFUL=1 HCDT=800"
  "h 2.0.00 MRC=40 HLFFUL=1 HCDT=900"
)
for spec in "${devices[@]}"; do
  read -r letter firmware settings <<<"$spec"
  sets=()
  for setting in $settings; do sets+=(--set "$setting"); done
  a="$top/$letter$firmware-a"
  b="$top/$letter$firmware-b"
  device "$a" "$letter" --firmware "$firmware" "${sets[@]}"
  device "$b" "$letter" --firmware "$firmware" --set MRC=30
  echo "# $letter $firmware $settings"

  spictl "$a" list
  expect "list" 0
  expect_text "list names the device" "$a/out" \
    "^COM1	/dev/[^	]+	Motor Interface	$letter	$firmware	"
  spictl "$a" status
  expect "status" 0
  expect_text "status kind" "$a/out" "^kind: Motor Interface$"

  spictl "$a" read -o a.mot
  expect "read -o" 0
  expect_text "setup file" "$a/a.mot" "^MRC=40"

  spictl "$b" write ../"$letter$firmware-a"/a.mot --dry-run
  expect "write --dry-run" 0
  expect_text "dry run shows the differences" "$b/out" "^MRC: 30 -> 40"
  if [ "$(writes_in "$b")" != 0 ]; then
    echo "FAIL --dry-run wrote to the device"
    fail=1
  fi

  spictl "$b" write ../"$letter$firmware-a"/a.mot
  expect "write" 0
  expect_text "write verified" "$b/err" "written and verified"
  spictl "$b" read -o b.mot
  expect "read after write" 0
  if ! cmp -s "$a/a.mot" "$b/b.mot"; then
    echo "FAIL the second device's setup file differs from the first's"
    diff "$a/a.mot" "$b/b.mot"
    fail=1
  fi

  spictl "$b" factory
  expect "factory" 0
  spictl "$b" read
  expect_text "factory values held" "$b/out" "^MRC=25"
done

# The fault byte, where the class and firmware carry one.
device "$top/fault" H --firmware 2.1.00 --fault 130
spictl "$top/fault" status
expect "status with a fault" 0
expect_text "the fault code" "$top/fault/out" "^fault: 130 "
expect_text "its long text" "$top/fault/out" "^fault text: ."
device "$top/nofault" M --firmware 1.5.00 --fault 130
spictl "$top/nofault" status
expect_text "no fault byte below 2.0" "$top/nofault/out" "^fault: not reported"
exit "$fail"
