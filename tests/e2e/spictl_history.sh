#!/usr/bin/env bash
# spictl keeps what a device held before each write in history/, lists it
# with "history", and "restore" writes it back: the device then answers its
# full read byte for byte as before the write. A history that cannot be
# kept stops the write before anything is sent.
#   spictl_history.sh SPICTL EMULATOR
set -uo pipefail
SPICTL="$1"
EMULATOR="$2"
source "$(dirname "${BASH_SOURCE[0]}")/spictl_helpers.sh"

# The reply of the device's last full settings read (the longest read).
last_full_reply() {
  python3 - "$1/log.jsonl" <<'PY'
import json, sys
best = None
for line in open(sys.argv[1]):
    t = json.loads(line)
    request = t.get("request", "")
    if request.startswith("40") and (best is None or len(request) >= len(best[0])):
        best = (request, t["reply"])
print(best[1] if best else "")
PY
}

for spec in "U 3.1.05 osc" "M 3.0.00 mot"; do
  read -r letter firmware ext <<<"$spec"
  d="$top/$letter"
  device "$d" "$letter" --firmware "$firmware" --set User_ID=AB1 --set MRC=40
  echo "# $letter $firmware"

  spictl "$d" read -o before.$ext
  expect "read" 0
  before_reply="$(last_full_reply "$d")"
  sed 's/^MRC=40/MRC=55/' "$d/before.$ext" >"$d/other.$ext"

  spictl "$d" write other.$ext
  expect "write" 0
  kept=("$d"/history/*_AB1_*.$ext)
  if [ ! -f "${kept[0]}" ]; then
    echo "FAIL no history entry after the write"
    fail=1
  fi

  spictl "$d" history
  expect "history" 0
  expect_text "history lists the write" "$d/out" "^1	[0-9-]+T[0-9:]+	history/[^	]+_AB1_[0-9-]+\.$ext	.*MRC: 40 -> 55"
  spictl "$d" --json history
  expect "history --json" 0
  expect_text "history --json" "$d/out" '"written": 55'

  spictl "$d" restore 1 --dry-run
  expect "restore --dry-run" 0
  expect_text "restore shows what it would change" "$d/out" "^MRC: 55 -> 40"

  spictl "$d" restore 1
  expect "restore" 0
  expect_text "restore verified" "$d/err" "written and verified"
  spictl "$d" read -o after.$ext
  expect "read after restore" 0
  if ! cmp -s "$d/before.$ext" "$d/after.$ext"; then
    echo "FAIL the setup file after restore differs"
    diff "$d/before.$ext" "$d/after.$ext"
    fail=1
  fi
  if [ "$(last_full_reply "$d")" != "$before_reply" ]; then
    echo "FAIL the device's full read after restore differs from before the write"
    echo "  before: $before_reply"
    echo "  after:  $(last_full_reply "$d")"
    fail=1
  else
    echo "ok   full read byte for byte as before"
  fi

  # A file where the history folder belongs: the write is refused, nothing sent.
  rm -rf "$d/history"
  : >"$d/history"
  writes="$(writes_in "$d")"
  spictl "$d" write other.$ext
  expect "write refused: the history could not be kept" 1
  expect_text "the refusal says why" "$d/err" "could not be kept"
  if [ "$(writes_in "$d")" != "$writes" ]; then
    echo "FAIL a write was sent although its history could not be kept"
    fail=1
  fi
done
exit "$fail"
