#!/usr/bin/env bash
# spictl against virtual Speed Controls of both firmware generations: list,
# status with a fault, read -> file -> write to a second device holding other
# settings -> read again gives the same file, --dry-run writes nothing,
# factory.
#   spictl_speed_control.sh SPICTL EMULATOR
set -uo pipefail
SPICTL="$1"
EMULATOR="$2"
source "$(dirname "${BASH_SOURCE[0]}")/spictl_helpers.sh"

# letter  firmware  drive type
devices=(
  "U 3.1.05 2"
  "S 2.5.00 2"
  "s 2.0.00 3"
  "u 1.5.00 4"
)
for spec in "${devices[@]}"; do
  read -r letter firmware drive <<<"$spec"
  a="$top/$letter-a"
  b="$top/$letter-b"
  device "$a" "$letter" --firmware "$firmware" --drive-type "$drive" \
    --set VM=9000 --set Range=4 --set MRC=40 --set FullScale=1000 --set Flags=0x40
  device "$b" "$letter" --firmware "$firmware" --drive-type "$drive" --set MRC=30 --set DB=5
  echo "# $letter $firmware drive type $drive"

  spictl "$a" list
  expect "list" 0
  expect_text "list names the device" "$a/out" \
    "^COM1	/dev/[^	]+	Speed Control	$letter	$firmware	"

  spictl "$a" read -o a.osc
  expect "read -o" 0
  expect_text "setup file" "$a/a.osc" "^MRC=40"

  spictl "$b" write ../"$letter-a"/a.osc --dry-run
  expect "write --dry-run" 0
  expect_text "dry run shows the differences" "$b/out" "^MRC: 30 -> 40"
  if [ "$(writes_in "$b")" != 0 ]; then
    echo "FAIL --dry-run wrote to the device"
    fail=1
  fi

  spictl "$b" write ../"$letter-a"/a.osc
  expect "write" 0
  expect_text "write verified" "$b/err" "written and verified"
  spictl "$b" read -o b.osc
  expect "read after write" 0
  if ! cmp -s "$a/a.osc" "$b/b.osc"; then
    echo "FAIL the second device's setup file differs from the first's"
    diff "$a/a.osc" "$b/b.osc"
    fail=1
  fi

  spictl "$b" read
  expect "read to standard output" 0
  if ! cmp -s "$b/out" "$b/b.osc"; then
    echo "FAIL read to standard output differs from read -o"
    fail=1
  fi

  spictl "$b" factory
  expect "factory" 0
  expect_text "factory shows what changes" "$b/out" "^MRC: 40 -> 25"
  spictl "$b" read
  expect_text "factory values held" "$b/out" "^MRC=25"
done

# A fault byte in the version-3 image.
device "$top/fault" U --fault 3
spictl "$top/fault" status
expect "status" 0
expect_text "status kind" "$top/fault/out" "^kind: Speed Control$"
expect_text "status fault" "$top/fault/out" "^fault: 3 "
spictl "$top/fault" status --json
expect "status --json" 0
if ! python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["fault"]["code"] == 3' \
  "$top/fault/out"; then
  echo "FAIL status --json"
  show_last
  fail=1
fi
# Two devices: list meets both, in the scan's order; the others take the first.
device "$top/two-sc" U --set User_ID=AB1
device "$top/two-mi" M --firmware 2.5.00
mkdir -p "$top/two"
{
  echo "[Ports]"
  echo "COM1=$(sed -n 's/^COM1=//p' "$top/two-mi/SPI_Hardware.Ini")"
  echo "COM2=$(sed -n 's/^COM1=//p' "$top/two-sc/SPI_Hardware.Ini")"
  for n in 3 4 5 6 7 8 9 10; do echo "COM$n=$top/two/absent"; done
  for n in 1 2 3 4; do echo "LPT$n=$top/two/absent"; done
} >"$top/two/SPI_Hardware.Ini"
spictl "$top/two" list
expect "list of two" 0
if [ "$(cut -f1,3,4,5,6 "$top/two/out" | tr '\t' ' ')" != "COM1 Motor Interface M 2.5.00 KVL
COM2 Speed Control U 3.1.05 AB1" ]; then
  echo "FAIL list of two:"
  cat "$top/two/out"
  fail=1
fi
spictl "$top/two" list --json
expect "list --json" 0
if ! python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert [x["port"] for x in d["devices"]] == ["COM1", "COM2"]' \
  "$top/two/out"; then
  echo "FAIL list --json"
  show_last
  fail=1
fi
spictl "$top/two" status --port COM2
expect "status --port COM2" 0
expect_text "the chosen device" "$top/two/out" "^kind: Speed Control$"

# A result that cannot be written.
spictl "$top/two" read -o "$top/no/such/folder/job.mot"
expect "read -o into a folder that is not there" 1
exit "$fail"
