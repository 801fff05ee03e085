# Sourced by the spictl end-to-end tests:
#   SPICTL EMULATOR   the built programs (set by the test)
#   device DIR LETTER [EMULATOR OPTIONS...]
#                     a virtual device in DIR (created), COM1 of DIR's
#                     SPI_Hardware.Ini, its transactions logged in DIR/log.jsonl
#   spictl DIR ARGS...  runs spictl in DIR; its output in DIR/out and DIR/err,
#                     its exit code in rc
#   expect WHAT WANT  fails the test (and shows out and err) unless rc = WANT
#   expect_text WHAT FILE PATTERN   fails unless FILE holds the pattern
#   writes_in DIR     how many write commands (bit 7 set) DIR's device got
# Every device is stopped when the test ends; fail is 1 after any failure.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/emulator_on_com1.sh"

top="$(mktemp -d)"
device_pids=()
fail=0
rc=0
cleanup() {
  local pid
  for pid in "${device_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$top"
}
trap cleanup EXIT

device() {
  local dir="$1" letter="$2"
  shift 2
  mkdir -p "$dir"
  start_emulator_on_com1 "$EMULATOR" "$dir" "$letter" --log "$dir/log.jsonl" "$@"
  device_pids+=("$emulator_pid")
  last_pid="$emulator_pid"
}

spictl() {
  local dir="$1"
  shift
  rc=0
  (cd "$dir" && timeout 90 "$SPICTL" "$@" >"$dir/out" 2>"$dir/err") || rc=$?
  last_dir="$dir"
}

show_last() {
  echo "--- stdout"
  cat "$last_dir/out"
  echo "--- stderr"
  cat "$last_dir/err"
}

expect() {
  if [ "$rc" != "$2" ]; then
    echo "FAIL $1: exit $rc, expected $2"
    show_last
    fail=1
  else
    echo "ok   $1"
  fi
}

expect_text() {
  if ! grep -qE -- "$3" "$2"; then
    echo "FAIL $1: $(basename "$2") does not hold: $3"
    show_last
    fail=1
  else
    echo "ok   $1"
  fi
}

writes_in() {
  # The log holds "command":N; a write is any command with bit 7 set.
  grep -o '"command":[0-9]*' "$1/log.jsonl" | cut -d: -f2 |
    awk '$1 >= 128 { n++ } END { print n + 0 }'
}
