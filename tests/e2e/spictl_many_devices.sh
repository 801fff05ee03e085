#!/usr/bin/env bash
# spictl on several devices side by side: upgrade, write, factory and
# status with --port given more than once or --all, against virtual devices
# on COM1..COM3 of one SPI_Hardware.Ini (COM4 maps to nothing, COM5 is held
# by another process). Each device's result stands in the summary table and
# in the --json array, in the order of the ports; the exit code is the
# highest of the devices'; a missing or busy port leaves the others done;
# Ctrl+C during the upgrades sends each device its end record.
#   spictl_many_devices.sh SPICTL EMULATOR
set -uo pipefail
SPICTL="$1"
EMULATOR="$2"
source "$(dirname "${BASH_SOURCE[0]}")/spictl_helpers.sh"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

mkdir -p "$top/codes"
codes="[Upgrade]
UnlockCode=7654321
AccessText=SECRET1"
echo "$codes" >"$top/codes/SPI_Hardware.Ini"
python3 "$here/make_upgrade_file.py" "$top/good.nrv" 24 3206

holder=""
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null; cleanup' EXIT

# bench NAME LETTER[:OPTIONS]...: a folder whose SPI_Hardware.Ini puts one
# virtual device on each of COM1, COM2, ... in turn (options after the
# letter, separated by commas), COM4 on nothing and COM5 on a device another
# process holds; each device's log in NAME/devN/log.jsonl.
bench() {
  local dir="$top/$1" com=0 spec letter options
  shift
  mkdir -p "$dir"
  for spec in "$@"; do
    com=$((com + 1))
    letter="${spec%%:*}"
    options=()
    [ "$spec" = "$letter" ] || IFS=',' read -ra options <<<"${spec#*:}"
    device "$dir/dev$com" "$letter" --ini-dir "$top/codes" "${options[@]}"
  done
  {
    echo "[Ports]"
    for ((com = 1; com <= $#; com++)); do
      echo "COM$com=$(sed -n 's/.* on \(\/dev\/[^ ]*\).*/\1/p' "$dir/dev$com/emulator.out")"
    done
    echo "COM4=$dir/absent"
    echo "COM5=$busy_path"
    for com in 6 7 8 9 10; do echo "COM$com=$dir/absent"; done
    for com in 1 2 3 4; do echo "LPT$com=$dir/absent"; done
    echo "$codes"
  } >"$dir/SPI_Hardware.Ini"
}

# A device whose port another process holds (its lock, as spictl takes it).
device "$top/busy" U
busy_path="$(sed -n 's/.* on \(\/dev\/[^ ]*\).*/\1/p' "$top/busy/emulator.out")"
for lock_dir in /run/lock /var/lock /tmp; do [ -w "$lock_dir" ] && break; done
busy_lock="$lock_dir/spi-interface.$(readlink -f "$busy_path" | cut -c2- | tr / _).lock"
# The holder ends with this test, however the test ends.
flock -n -F "$busy_lock" bash -c "while kill -0 $$ 2>/dev/null; do sleep 0.5; done" &
holder=$!

# json_check WHAT PYTHON: the --json array of the last run as `docs`.
json_check() {
  if ! python3 -c "import json, sys
docs = json.load(open(sys.argv[1]))
assert isinstance(docs, list), docs
$2" "$last_dir/out"; then
    echo "FAIL $1"
    show_last
    fail=1
  else
    echo "ok   $1"
  fi
}

echo "# status of a mix of families, and of ports that fail"
bench mix U M U:--boot
# arguments | exit | stdout pattern (one per line of the table)
cases=(
  "status --port COM1 --port COM2 --port COM3|0|^COM1 +Speed Control +0:0. +version 3.1.05$"
  "status --port COM1 --port COM2 --port COM3|0|^COM2 +Motor Interface +0:0. +version 3.0.00$"
  "status --port COM1 --port COM2 --port COM3|0|^COM3 +boot loader +0:0. +in its boot loader \(family U\)$"
  "status --all|0|^COM2 +Motor Interface +0:0. +version 3.0.00$"
  "status --port COM1 --port COM4|3|^COM4 +- +0:0. +exit 3: COM4 \(.*absent\) cannot be opened"
  "status --port COM4 --port COM1|3|^COM1 +Speed Control +0:0. +version 3.1.05$"
  "status --port COM5 --port COM2|3|^COM5 +- +0:0. +exit 3: .*in use"
  "status --port COM5 --port COM2|3|^COM2 +Motor Interface +0:0. +version 3.0.00$"
  "factory --all|0|^COM3 +boot loader \(Speed Control\) +- +skipped: in its boot loader$"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r arguments want pattern <<<"$entry"
  read -ra words <<<"$arguments"
  spictl "$top/mix" "${words[@]}"
  expect "$arguments" "$want"
  expect_text "  its line" "$top/mix/out" "$pattern"
done
spictl "$top/mix" status --port COM5 --port COM1
expect_text "the busy port's error names it" "$top/mix/err" "^spictl: COM5: .*in use"

spictl "$top/mix" status --all --json
expect "status --all --json" 0
json_check "one document per device, in the scan's order" '
assert [d["port"] for d in docs] == ["COM1", "COM2", "COM3"], docs
assert [d["kind"] for d in docs] == ["Speed Control", "Motor Interface", "boot loader"], docs
assert docs[2]["family_letter"] == "U" and all(d["exit"] == 0 for d in docs), docs'
spictl "$top/mix" status --port COM2 --port COM4 --json
expect "status --json, a port missing" 3
json_check "the missing port as a failure document beside the other" '
assert docs[0]["version"] == "3.0.00" and docs[0]["exit"] == 0, docs
assert docs[1]["port"] == "COM4" and docs[1]["exit"] == 3 and docs[1]["error"], docs'

echo "# write and factory on several"
bench sets U U M
printf '[Speed Control]\r\n[Setup]\r\nMRC=30\r\n' >"$top/sets/job.osc"
spictl "$top/sets" write job.osc --port COM1 --port COM2
expect "write to two" 0
expect_text "  COM1 written" "$top/sets/out" "^COM1 +Speed Control +0:.. +1 written, verified$"
expect_text "  COM2 written" "$top/sets/out" "^COM2 +Speed Control +0:.. +1 written, verified$"
for n in 1 2; do
  [ "$(writes_in "$top/sets/dev$n")" -gt 0 ] || { echo "FAIL nothing written to COM$n"; fail=1; }
done
before="$(writes_in "$top/sets/dev3")"
spictl "$top/sets" write job.osc --all --json
expect "write --all: the Motor Interface left out" 0
json_check "  skipped, the others already hold it" '
assert docs[2]["skipped"] == "not a Speed Control" and docs[2]["exit"] == 0, docs
assert [d["written"] for d in docs[:2]] == [False, False], docs'
[ "$(writes_in "$top/sets/dev3")" = "$before" ] || { echo "FAIL a skipped device was written"; fail=1; }
spictl "$top/sets" write job.osc --port COM1 --port COM3
expect "write to a device of the other family: that device's exit" 4
spictl "$top/sets" factory --port COM2 --port COM3
expect "factory on two" 0
expect_text "  COM3 written" "$top/sets/out" "^COM3 +Motor Interface +0:.. +[0-9]+ written, verified$"

echo "# upgrades side by side"
bench up U:--boot M U:--no-firmware,--boot
spictl "$top/up" upgrade ../good.nrv --port COM1 --port COM3 --yes
expect "upgrade two" 0
expect_text "  COM1" "$top/up/out" "^COM1 +Speed Control +0:.. +.* -> 3.2.06 Done$"
expect_text "  COM3" "$top/up/out" "^COM3 +Speed Control +0:.. +.* -> 3.2.06 Done$"
expect_text "  a line per device" "$top/up/err" "^COM3 +Speed Control +\\[#+\\.*\\] +[0-9]+% Upgrading"
spictl "$top/up" upgrade ../good.nrv --all --family motor-interface --yes --json
expect "upgrade --all --family motor-interface" 0
json_check "  the Speed Controls listed as skipped" '
assert [d.get("skipped") for d in docs] == ["not a Motor Interface", None, "not a Motor Interface"], docs
assert docs[1]["result"] == "Done" and docs[1]["installed_version"] == "3.0.00", docs'
spictl "$top/up" status --all
for n in 1 2 3; do
  expect_text "  COM$n runs the new firmware" "$top/up/out" "^COM$n .* version 3.2.06$"
done
if grep -qE "7654321|SECRET1" "$top/up/out" "$top/up/err" "$top"/up/dev*/log.jsonl; then
  echo "FAIL a boot-loader code was shown or logged"
  fail=1
fi

echo "# one upgrade left in its boot loader, the other done: the worst exit"
bench stuck U:--boot,--late-once,40:60000 U:--boot
spictl "$top/stuck" upgrade ../good.nrv --port COM1 --port COM2 --port COM4 --yes --json
expect "worst of 8, 0 and 3" 8
json_check "  each device's document" '
assert docs[0]["left_in_boot_loader"] is True and docs[0]["exit"] == 8, docs
assert docs[0]["repeat"].startswith("spictl upgrade ../good.nrv --port COM1"), docs
assert docs[1]["result"] == "Done" and docs[1]["exit"] == 0, docs
assert docs[2]["exit"] == 3, docs'
expect_text "  the way back named" "$top/stuck/err" "^  spictl upgrade \.\./good\.nrv --port COM1 "

echo "# Ctrl+C during three upgrades"
bench abort U:--boot M U:--boot
(cd "$top/abort" && exec "$SPICTL" upgrade ../good.nrv --all --family speed-control --yes \
  >out 2>err) &
pid=$!
records_in() { cat "$1" 2>/dev/null | grep -c 'programmed'; }
for n in 1 3; do
  for _ in $(seq 600); do
    [ "$(records_in "$top/abort/dev$n/log.jsonl")" -ge 3 ] && break
    sleep 0.05
  done
done
kill -INT "$pid"
rc=0
wait "$pid" || rc=$?
last_dir="$top/abort"
expect "aborted after the erase" 8
for n in 1 3; do
  expect_text "  COM$n got its end record" "$top/abort/dev$n/log.jsonl" "boot: end record"
  if [ "$(records_in "$top/abort/dev$n/log.jsonl")" -ge 24 ]; then
    echo "FAIL every record went to COM$n despite Ctrl+C"
    fail=1
  fi
  expect_text "  COM$n in the table" "$top/abort/out" "^COM$n .* Aborted: waits in its boot loader$"
done
if [ -s "$top/abort/dev2/log.jsonl" ] && grep -q "boot:" "$top/abort/dev2/log.jsonl"; then
  echo "FAIL the skipped Motor Interface got boot-loader frames"
  fail=1
fi
exit "$fail"
