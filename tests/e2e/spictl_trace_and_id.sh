#!/usr/bin/env bash
# spictl --trace: one JSON line per transaction, the boot-loader codes of an
# upgrade masked in every form; a trace file that cannot be written stops
# the command before anything is sent. spictl --id: the device with that
# user ID among two on COM1 and COM2; no match and two matches are errors of
# their own.
#   spictl_trace_and_id.sh SPICTL EMULATOR
set -uo pipefail
SPICTL="$1"
EMULATOR="$2"
source "$(dirname "${BASH_SOURCE[0]}")/spictl_helpers.sh"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

echo "# a traced upgrade from the normal firmware"
mkdir -p "$top/codes"
codes="[Upgrade]
UnlockCode=7654321
AccessText=SECRET1"
echo "$codes" >"$top/codes/SPI_Hardware.Ini"
python3 "$here/make_upgrade_file.py" "$top/good.nrv" 24 3206
device "$top/up" M --ini-dir "$top/codes"
echo "$codes" >>"$top/up/SPI_Hardware.Ini"
spictl "$top/up" upgrade ../good.nrv --yes --trace trace.jsonl
expect "traced upgrade" 0
if grep -qE "7654321|SECRET1|37 36 35 34 33 32 31|53 45 43 52 45 54 31" "$top/up/trace.jsonl"; then
  echo "FAIL a boot-loader code is in the trace"; fail=1
else
  echo "ok   no boot-loader code in the trace"
fi
if ! python3 - "$top/up/trace.jsonl" <<'CHECK'; then
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
assert len(lines) > 20, len(lines)
for l in lines:
    assert list(l) == ["time", "port", "request", "answer", "outcome", "duration_ms"], l
    assert l["outcome"] in ("answered", "no answer", "malformed", "refused"), l
    assert l["port"].startswith("COM1 /dev/"), l
masked = [l for l in lines if "**" in l["request"]]
# The unlock request and the access text, each once.
assert len(masked) == 2, masked
assert masked[0]["request"].startswith("8a **"), masked[0]
assert all(set(l["answer"].split()) <= {"**"} for l in masked), masked
CHECK
  echo "FAIL the trace's lines"; head -3 "$top/up/trace.jsonl"; fail=1
else
  echo "ok   one JSON line per transaction, the two code frames masked"
fi

spictl "$top/up" status --trace /nonexistent-folder/trace.jsonl
expect "unwritable trace" 1
expect_text "unwritable trace named" "$top/up/err" "trace /nonexistent-folder/trace.jsonl cannot be written"

echo "# --id among two devices"
device "$top/ids" U --set User_ID=ABC
mkdir -p "$top/second"
device "$top/second" M --set User_ID=XYZ
second_pty="$(sed -n 's/^COM1=//p' "$top/second/SPI_Hardware.Ini" | tr -d '\r')"
sed -i "s|^COM2=.*|COM2=$second_pty|" "$top/ids/SPI_Hardware.Ini"
spictl "$top/ids" status --id XYZ
expect "--id XYZ" 0
expect_text "--id XYZ is the Motor Interface on COM2" "$top/ids/out" "^port: COM2 "
spictl "$top/ids" status --id QQQ
expect "--id without a match" 10
expect_text "no match named" "$top/ids/err" "no device has user ID \"QQQ\"; found: COM1 .*\(ABC\), COM2 .*\(XYZ\)"
spictl "$top/ids" status --id QQQ --json
expect "--id without a match, JSON" 10
expect_text "no match in the JSON" "$top/ids/out" "\"exit\": 10"
spictl "$top/ids" status --id ABC --port COM1
expect "--id with --port" 2

device "$top/twins" U --set User_ID=ABC
mkdir -p "$top/twin"
device "$top/twin" u --set User_ID=ABC
twin_pty="$(sed -n 's/^COM1=//p' "$top/twin/SPI_Hardware.Ini" | tr -d '\r')"
sed -i "s|^COM2=.*|COM2=$twin_pty|" "$top/twins/SPI_Hardware.Ini"
spictl "$top/twins" read --id ABC
expect "--id with two matches" 11
expect_text "two matches named" "$top/twins/err" "2 devices have user ID \"ABC\": COM1 .*, COM2 .*; name one with --port"
if [ -s "$top/twins/out" ]; then echo "FAIL two matches: something was read out"; fail=1; fi
if [ "$(writes_in "$top/twins")" != 0 ] || [ "$(writes_in "$top/twin")" != 0 ]; then
  echo "FAIL two matches: something was written"; fail=1
fi
exit "$fail"
