#!/usr/bin/env bash
# spictl upgrade against virtual devices: a valid file from the boot loader
# and from the normal firmware (unlocked with the codes of SPI_Hardware.Ini,
# which appear nowhere), damaged, missing and wrong files refused before
# anything is sent, no question without a terminal, a record's answer that
# comes late, Ctrl+C during the records and an answer that never comes: the
# device left in its boot loader, exit 8 and the command that repeats the
# upgrade.
#   spictl_upgrade.sh SPICTL EMULATOR
set -uo pipefail
SPICTL="$1"
EMULATOR="$2"
source "$(dirname "${BASH_SOURCE[0]}")/spictl_helpers.sh"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Boot-loader codes of this test, for the devices and for spictl.
mkdir -p "$top/codes"
codes="[Upgrade]
UnlockCode=7654321
AccessText=SECRET1"
echo "$codes" >"$top/codes/SPI_Hardware.Ini"
coded_device() {
  device "$@" --ini-dir "$top/codes"
  echo "$codes" >>"$1/SPI_Hardware.Ini"
}
no_codes_shown() {
  if grep -qE "7654321|SECRET1|37 36 35 34 33 32 31|53 45 43 52 45 54 31" \
    "$1/out" "$1/err" "$1/log.jsonl"; then
    echo "FAIL a boot-loader code was shown or logged"
    fail=1
  fi
}
# failure_document WHAT FILE [RESULT]: FILE holds the one JSON document of a
# failed command, {"error": ..., "exit": the exit code}, with the upgrade's
# result when it ran.
failure_document() {
  if ! python3 - "$2" "$rc" "${3:-}" <<'CHECK'; then
import json, sys
document = json.load(open(sys.argv[1]))
assert document["exit"] == int(sys.argv[2]), document
assert isinstance(document["error"], str) and document["error"], document
assert not sys.argv[3] or document["result"] == sys.argv[3], document
CHECK
    echo "FAIL $1: no failure document"
    show_last
    fail=1
  else
    echo "ok   $1: failure document"
  fi
}
python3 "$here/make_upgrade_file.py" "$top/good.nrv" 24 3206
python3 "$here/make_upgrade_file.py" "$top/bad.nrv" 24 3206 --corrupt-line 10
cp "$top/good.nrv" "$top/good.hex"
cp "$top/good.nrv" "$top/good.txt"

echo "# files and numbers refused before anything is sent"
coded_device "$top/boot" U --boot
# arguments | exit | message
refusals=(
  "../bad.nrv|6|line 10"
  "../missing.nrv|6|missing.nrv: no such file$"
  "../good.hex|6|\\.nrv file"
  "../good.txt|6|\\.nrv file"
  "../good.nrv --serial ABCDEFGHIJK|2|--serial takes at most 10 characters"
  "../good.nrv --serial ABCDEFGHIJKLMNOP|2|--serial takes at most 10 characters"
  "../good.nrv --type TOOLONG|2|--type takes at most 5 characters"
)
for entry in "${refusals[@]}"; do
  IFS='|' read -r arguments want message <<<"$entry"
  read -ra words <<<"$arguments"
  spictl "$top/boot" upgrade "${words[@]}" --yes
  expect "refused: $arguments" "$want"
  expect_text "says why" "$top/boot/err" "$message"
  # A terminal gets its own words, not the wizard's buttons.
  if grep -qE 'CANCEL|Could not find' "$top/boot/err"; then
    echo "FAIL the wizard's words on a terminal: $arguments"
    show_last
    fail=1
  fi
done
if [ -s "$top/boot/log.jsonl" ]; then
  echo "FAIL a refused file reached the device:"
  cat "$top/boot/log.jsonl"
  fail=1
fi
spictl "$top/boot" upgrade ../good.nrv </dev/null
expect "no question without a terminal" 2
expect_text "asks for --yes" "$top/boot/err" "add --yes"

echo "# the file goes while the question waits"
coded_device "$top/changed" U --boot
cp "$top/good.nrv" "$top/changed/going.nrv"
rc=0
python3 - "$SPICTL" "$top/changed" <<'ANSWER' || rc=$?
import os, pty, subprocess, sys, time
spictl, folder = sys.argv[1], sys.argv[2]
master, slave = pty.openpty()
with open(os.path.join(folder, "out"), "wb") as out, \
        open(os.path.join(folder, "err"), "wb") as err:
    process = subprocess.Popen([spictl, "upgrade", "going.nrv", "--json"], cwd=folder,
                               stdin=slave, stdout=out, stderr=err)
    os.close(slave)
    for _ in range(600):
        with open(os.path.join(folder, "err"), "rb") as seen:
            if b"[y/N]" in seen.read():
                break
        time.sleep(0.05)
    os.remove(os.path.join(folder, "going.nrv"))
    os.write(master, b"y\n")
    sys.exit(process.wait(timeout=60))
ANSWER
last_dir="$top/changed"
expect "a file gone after its check" 6
expect_text "says so in its own words" "$top/changed/err" \
  "going.nrv: no such file \(changed after it was checked\): nothing was sent"
if grep -qE 'CANCEL|Could not find' "$top/changed/err"; then
  echo "FAIL the wizard's words on a terminal"
  show_last
  fail=1
fi
if grep -q '::e' "$top/changed/log.jsonl"; then
  echo "FAIL erased for a file that was gone"
  fail=1
fi
failure_document "a file gone after its check" "$top/changed/out" ""

echo "# from the boot loader"
spictl "$top/boot" upgrade ../good.nrv --yes --json
expect "upgrade" 0
expect_text "versions shown" "$top/boot/err" "upgrade version: +3.2.06"
expect_text "percent lines" "$top/boot/err" "^100% Done"
if ! python3 -c 'import json,sys; assert json.load(open(sys.argv[1]))["result"] == "Done"' \
  "$top/boot/out"; then
  echo "FAIL upgrade --json"
  show_last
  fail=1
fi
no_codes_shown "$top/boot"
spictl "$top/boot" status
expect_text "the new firmware runs" "$top/boot/out" "^version: 3.2.06$"

echo "# from the normal firmware, unlocked"
coded_device "$top/firmware" M --serial 5544
spictl "$top/firmware" upgrade ../good.nrv --yes --type B7
expect "upgrade" 0
expect_text "installed version" "$top/firmware/err" "installed version: +3.0.00"
expect_text "serial number kept" "$top/firmware/err" "serial number: +5544"
expect_text "type number given" "$top/firmware/err" "type number: +B7"
no_codes_shown "$top/firmware"
spictl "$top/firmware" status
expect_text "the new firmware runs" "$top/firmware/out" "^version: 3.2.06$"

echo "# a record's answer 600 ms late in the middle of the records"
# Transaction 40 is the answer read of a record (the log's line 40 says so).
coded_device "$top/late" U --boot --late-once 40:600
spictl "$top/late" upgrade ../good.nrv --yes
expect "upgrade" 0
if ! python3 - "$top/late/log.jsonl" <<'PY'; then
import datetime, json, sys
lines = [json.loads(line) for line in open(sys.argv[1])]
at = {line["n"]: line for line in lines}
assert "answer read" in at[40]["meaning"] and "programmed" in at[39]["meaning"], at[39]
assert any("erase" in line["meaning"] for line in lines[:38]), "40 is after the erase"
t = lambda n: datetime.datetime.fromisoformat(at[n]["time"].replace("Z", "+00:00"))
assert (t(41) - t(40)).total_seconds() >= 0.55, "the answer of 40 was held back"
records = [line["meaning"] for line in lines if "programmed" in line["meaning"]]
assert len(records) == len(set(records)), "a record went twice"
PY
  echo "FAIL the late answer was not where the test puts it, or a record went twice"
  fail=1
fi
no_codes_shown "$top/late"
spictl "$top/late" status
expect_text "the new firmware runs" "$top/late/out" "^version: 3.2.06$"

echo "# a record's answer that never comes: the device waits in its boot loader"
coded_device "$top/stuck" U --boot --late-once 40:60000
spictl "$top/stuck" upgrade ../good.nrv --yes --json
expect "left in its boot loader" 8
expect_text "says so" "$top/stuck/err" "Failed: a record was refused or not answered"
expect_text "names the state" "$top/stuck/err" \
  "the Speed Control has no working firmware and waits in its boot loader"
expect_text "the command that repeats it" "$top/stuck/err" \
  "^  spictl upgrade \.\./good\.nrv --port COM1 --serial 1234 --type A1 --yes --json$"
if ! python3 -c 'import json,sys; d = json.load(open(sys.argv[1]))
assert d["result"] == "Failed" and d["left_in_boot_loader"] is True, d
assert d["repeat"].startswith("spictl upgrade ../good.nrv --port COM1"), d' "$top/stuck/out"; then
  echo "FAIL upgrade --json of a device left in its boot loader"
  show_last
  fail=1
fi
no_codes_shown "$top/stuck"
repeat="$(sed -n 's/^  \(spictl upgrade .*\)$/\1/p' "$top/stuck/err")"
spictl "$top/stuck" status
expect_text "no whole image: the boot loader stays" "$top/stuck/out" "^kind: boot loader$"
rc=0
(cd "$top/stuck" && eval "timeout 90 \"\$SPICTL\" ${repeat#spictl }" >out 2>err) || rc=$?
last_dir="$top/stuck"
expect "the printed command repeats the upgrade" 0
no_codes_shown "$top/stuck"
spictl "$top/stuck" status
expect_text "the new firmware runs" "$top/stuck/out" "^version: 3.2.06$"

echo "# Ctrl+C during the records"
coded_device "$top/abort" U --boot --no-firmware
(cd "$top/abort" && exec "$SPICTL" upgrade ../good.nrv --yes --json >out 2>err) &
pid=$!
for _ in $(seq 600); do
  [ "$(grep -c 'programmed' "$top/abort/log.jsonl" 2>/dev/null)" -ge 3 ] && break
  sleep 0.05
done
kill -INT "$pid"
rc=0
wait "$pid" || rc=$?
last_dir="$top/abort"
expect "aborted after the erase" 8
expect_text "says so" "$top/abort/err" "ABORTED UPGRADE"
failure_document "aborted" "$top/abort/out" Aborted
expect_text "names the state" "$top/abort/err" "waits in its boot loader"
expect_text "the command that repeats it" "$top/abort/err" \
  "^  spictl upgrade \.\./good\.nrv --port COM1 --serial 1234 --type A1 --yes --json$"
if grep -q "100% Aborted" "$top/abort/err"; then
  echo "FAIL the progress of an aborted run ends at 100%"
  fail=1
fi
expect_text "the end record went" "$top/abort/log.jsonl" "boot: end record"
if [ "$(grep -c 'programmed' "$top/abort/log.jsonl")" -ge 24 ]; then
  echo "FAIL every record went despite Ctrl+C"
  fail=1
fi
spictl "$top/abort" status
expect_text "no whole image: the boot loader stays" "$top/abort/out" "^kind: boot loader$"

echo "# the device goes silent during the records"
coded_device "$top/gone/device" U --boot
python3 "$here/vanishing_bridge.py" \
  "$(sed -n 's/.* on \(\/dev\/[^ ]*\).*/\1/p' "$top/gone/device/emulator.out")" 30 \
  >"$top/gone/bridge.out" 2>&1 &
device_pids+=($!)
for _ in $(seq 100); do
  grep -q " on /dev/" "$top/gone/bridge.out" 2>/dev/null && break
  sleep 0.1
done
{
  echo "[Ports]"
  echo "COM1=$(sed -n 's/.* on //p' "$top/gone/bridge.out")"
  echo "$codes"
} >"$top/gone/SPI_Hardware.Ini"
started=$SECONDS
spictl "$top/gone" upgrade ../good.nrv --yes --json
expect "failed after the erase" 8
expect_text "says so" "$top/gone/err" "Failed"
expect_text "names the state" "$top/gone/err" "waits in its boot loader"
failure_document "failed" "$top/gone/out" Failed
if ((SECONDS - started > 60)); then
  echo "FAIL took $((SECONDS - started)) s"
  fail=1
fi

echo "# the time budget ends a command that does not finish"
coded_device "$top/budget" U --boot
started=$SECONDS
rc=0
(cd "$top/budget" && SPICTL_TIME_BUDGET=2 timeout 60 "$SPICTL" upgrade ../good.nrv --yes \
  --json >out 2>err) || rc=$?
last_dir="$top/budget"
expect "budget spent during the erase" 3
expect_text "says so" "$top/budget/err" "no result within 2 seconds"
failure_document "budget spent" "$top/budget/out"
if ((SECONDS - started > 10)); then
  echo "FAIL the budget did not end the command: $((SECONDS - started)) s"
  fail=1
fi
exit "$fail"
