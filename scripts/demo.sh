#!/usr/bin/env bash
# Tries the program without hardware: starts a virtual device on a
# pseudo-terminal, prepares a demo directory whose SPI_Hardware.Ini maps COM1
# to it, runs the program there, and stops the device when the program exits.
# Builds nothing: scripts/run.sh --demo builds first.
#
#   scripts/demo.sh [letter] [program switches]
#
#   letter     U u S s (Speed Control), M L H l h (Motor Interface); default U,
#              a version-3 Speed Control with firmware 3.1.05; $ that Speed
#              Control already in its boot loader
#   SPI_DEMO_DIR             demo directory (default ./spi-demo)
#   SPI_DEMO_EMULATOR_ARGS   more emulator options, e.g. "--firmware 2.0.00 --boot"
#                            (see build/spi-device-emulator --help)
#   SPI_BUILD_DIR            where the emulator and the program were built (default build)
#   SPI_DEMO_PROGRAM         the program to start (default spi-interface there)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SPI_BUILD_DIR:-$root/build}"
emulator="$build/spi-device-emulator"
program="${SPI_DEMO_PROGRAM:-$build/spi-interface}"

letter="U"
boot=()
case "${1:-}" in
  U|u|S|s|M|L|H|l|h) letter="$1"; shift ;;
  '$') boot=(--boot); shift ;;
esac

for needed in "$emulator" "$program"; do
  if [ ! -x "$needed" ]; then
    echo "demo: $needed is missing; build first (scripts/run.sh --demo)" >&2
    exit 1
  fi
done

demo_dir="${SPI_DEMO_DIR:-$PWD/spi-demo}"
mkdir -p "$demo_dir"
demo_dir="$(cd "$demo_dir" && pwd)"

emulator_args=(--device "$letter" "${boot[@]}" --ports-file "$demo_dir/SPI_Hardware.Ini"
               --log "$demo_dir/emulator-log.jsonl")
case "$letter" in
  U) emulator_args+=(--firmware 3.1.05) ;;
esac
# Word splitting of the extra options is intended.
# shellcheck disable=SC2206
emulator_args+=(${SPI_DEMO_EMULATOR_ARGS:-})

out="$demo_dir/emulator.out"
: > "$out"
"$emulator" "${emulator_args[@]}" > "$out" 2>&1 &
emulator_pid=$!

# shellcheck disable=SC2317  # called by the trap
stop_emulator() {
  if kill -0 "$emulator_pid" 2>/dev/null; then
    kill -TERM "$emulator_pid" 2>/dev/null || true
    wait "$emulator_pid" 2>/dev/null || true
  fi
}
trap stop_emulator EXIT
trap 'exit 130' INT TERM

# The emulator says "... on /dev/pts/N" once COM1 is mapped (at most 10 s).
for _ in $(seq 1 100); do
  if grep -q ' on /' "$out"; then
    break
  fi
  if ! kill -0 "$emulator_pid" 2>/dev/null; then
    cat "$out" >&2
    echo "demo: the emulator did not start" >&2
    exit 1
  fi
  sleep 0.1
done
if ! grep -q ' on /' "$out"; then
  echo "demo: the emulator did not report its terminal" >&2
  exit 1
fi
cat "$out"
echo "demo: running the program in $demo_dir"

cd "$demo_dir"
status=0
"$program" "$@" || status=$?
exit "$status"
