#!/usr/bin/env bash
# spictl against devices whose answer is spoiled once on the line: in one of
# the first four transactions the letter becomes another family's or class's,
# or the version byte moves the firmware to another generation. Whatever
# read, status, write and factory make of it:
#   - read and status end with exit 0 and the output of an unspoiled run, or
#     with exit 3 (device problem);
#   - write and factory end with exit 0, the device holding what was asked,
#     written with the same commands and lengths as an unspoiled run; or with
#     exit 3, nothing written and the device holding what it held.
# Each case has a device of its own (the count of transactions starts with
# it); a clean read of that device afterwards tells what it holds.
#   spictl_spoiled_reads.sh SPICTL EMULATOR
set -uo pipefail
SPICTL="$1"
EMULATOR="$2"
source "$(dirname "${BASH_SOURCE[0]}")/spictl_helpers.sh"

# name | letter firmware extension | settings held | changes in the setup file |
# spoils P=V: the letter (1) of another family or class, the version's first
# byte (2) of another generation
devices=(
  "sc31|U 3.1.05 osc|HCDT=500 MRC=40 VM=9000|MRC=35 VM=12000|1=0x4D 1=0x53 2=0x20"
  "mi25|M 2.5.00 mot|MRC=40 MSEL=16 CW_CCW=0|MRC=35 MSEL=8|1=0x4C 1=0x55 2=0x30 2=0x12"
  "mi30|M 3.0.00 mot|MRC=40 HCDT=500 MSEL=16|MRC=35 HCDT=600|1=0x4C 1=0x55 2=0x25"
)
commands=(read status write factory)

# The write commands the device got, as command:length, one a line.
writes() {
  python3 -c '
import json, sys
for line in open(sys.argv[1]):
    t = json.loads(line)
    if t["command"] >= 128:
        print("%d:%d" % (t["command"], len(t["reply"].split())))' "$1/log.jsonl"
}

# What a run shows, without the pseudo-terminal's number.
shown() {
  sed 's#/dev/pts/[0-9]*#/dev/pts/N#g' "$1"
}

# Runs COMMAND on DIR's device and keeps exit code, output and writes in
# DIR/cmd.*; then, once the spoil (if SPOILED is 1) has gone out, DIR's
# settings in DIR/held.
run_case() {
  local dir="$1" command="$2" spoiled="$3"
  case "$command" in
    write) spictl "$dir" write "../file.$ext" ;;
    *) spictl "$dir" "$command" ;;
  esac
  echo "$rc" >"$dir/cmd.rc"
  shown "$dir/out" >"$dir/cmd.out"
  cp "$dir/err" "$dir/cmd.err"
  writes "$dir" >"$dir/cmd.writes"
  # A command of fewer transactions leaves the spoil to the next one.
  if ((spoiled)); then
    local tries=0
    while ! grep -q '"spoiled":true' "$dir/log.jsonl" && ((tries++ < 8)); do
      spictl "$dir" status
    done
    grep -q '"spoiled":true' "$dir/log.jsonl" || echo "the spoiled byte never went out" >"$dir/lost"
  fi
  spictl "$dir" read
  cp "$dir/out" "$dir/held"
  [ "$rc" = 0 ] || echo "clean read after the case: exit $rc" >"$dir/held"
}

# What went wrong in DIR against the unspoiled run BASE, or nothing.
verdict() {
  local dir="$1" base="$2" command="$3" before="$4" code
  code="$(cat "$dir/cmd.rc")"
  [ -e "$dir/lost" ] && cat "$dir/lost"
  case "$command" in
    read | status)
      if [ -s "$dir/cmd.writes" ]; then
        echo "wrote to the device: $(tr '\n' ' ' <"$dir/cmd.writes")"
      elif [ "$code" = 0 ] && ! cmp -s "$dir/cmd.out" "$base/cmd.out"; then
        echo "exit 0 with other output: $(diff "$base/cmd.out" "$dir/cmd.out" | grep '^[<>]' | tr '\n' ' ')"
      elif [ "$code" != 0 ] && [ "$code" != 3 ]; then
        echo "exit $code: $(head -1 "$dir/cmd.err")"
      fi
      ;;
    write | factory)
      if [ "$code" = 0 ]; then
        if ! cmp -s "$dir/held" "$base/held"; then
          echo "exit 0, device holds other settings: $(diff "$base/held" "$dir/held" | grep '^[<>]' | tr '\n' ' ')"
        elif ! cmp -s "$dir/cmd.writes" "$base/cmd.writes"; then
          echo "exit 0, written as $(tr '\n' ' ' <"$dir/cmd.writes")instead of $(tr '\n' ' ' <"$base/cmd.writes")"
        elif ! cmp -s "$dir/cmd.out" "$base/cmd.out"; then
          echo "exit 0, other differences shown: $(diff "$base/cmd.out" "$dir/cmd.out" | grep '^[<>]' | tr '\n' ' ')"
        fi
      elif [ -s "$dir/cmd.writes" ]; then
        local held="held what it held"
        cmp -s "$dir/held" "$before" || held="changed: $(diff "$before" "$dir/held" | grep '^[<>]' | tr '\n' ' ')"
        echo "exit $code after writing $(tr '\n' ' ' <"$dir/cmd.writes")(device $held)"
      elif ! cmp -s "$dir/held" "$before"; then
        echo "exit $code, nothing written, yet the device changed"
      elif [ "$code" != 3 ]; then
        echo "exit $code: $(head -1 "$dir/cmd.err")"
      fi
      ;;
  esac
}

failed_cases=()
for entry in "${devices[@]}"; do
  IFS='|' read -r name kind settings changes spoils <<<"$entry"
  read -r letter firmware ext <<<"$kind"
  sets=()
  for setting in $settings; do sets+=(--set "$setting"); done
  echo "# $name: $letter $firmware $settings"

  # The unspoiled runs: the settings held, the setup file to write, and what
  # each command shows, writes and leaves.
  base="$top/$name"
  device "$base/first" "$letter" --firmware "$firmware" --no-pace "${sets[@]}"
  spictl "$base/first" read -o "held.$ext"
  expect "$name: unspoiled read -o" 0
  before="$base/first/held.$ext"
  sed_args=()
  for change in $changes; do sed_args+=(-e "s/^${change%%=*}=[^\r]*/$change/"); done
  sed "${sed_args[@]}" "$before" >"$base/file.$ext"
  kill "$last_pid"
  for command in "${commands[@]}"; do
    device "$base/$command" "$letter" --firmware "$firmware" --no-pace "${sets[@]}"
    run_case "$base/$command" "$command" 0
    rc="$(cat "$base/$command/cmd.rc")"
    expect "$name: unspoiled $command" 0
    kill "$last_pid"
  done
  if cmp -s "$base/file.$ext" "$before"; then
    echo "FAIL $name: the setup file holds the device's settings already"
    fail=1
  fi
  if ! cmp -s "$base/write/held" "$base/file.$ext"; then
    echo "FAIL $name: the unspoiled write does not leave the file's settings"
    diff "$base/file.$ext" "$base/write/held"
    fail=1
  fi
  if cmp -s "$base/factory/held" "$before"; then
    echo "FAIL $name: the device holds its factory settings already"
    fail=1
  fi

  for command in "${commands[@]}"; do
    for spoil in $spoils; do
      for t in 1 2 3 4; do
        what="$name $command --spoil-once $t:$spoil"
        dir="$top/case"
        rm -rf "$dir"
        device "$dir" "$letter" --firmware "$firmware" --no-pace "${sets[@]}" \
          --spoil-once "$t:$spoil"
        cp "$base/file.$ext" "$top/file.$ext"
        run_case "$dir" "$command" 1
        kill "$last_pid"
        problem="$(verdict "$dir" "$base/$command" "$command" "$before")"
        if [ -n "$problem" ]; then
          echo "FAIL $what: $problem"
          failed_cases+=("$what")
          fail=1
        else
          echo "ok   $what: exit $(cat "$dir/cmd.rc")"
        fi
      done
    done
  done
done
if ((${#failed_cases[@]} > 0)); then
  echo "${#failed_cases[@]} spoiled cases failed"
fi
exit "$fail"
