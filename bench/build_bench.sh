#!/usr/bin/env bash
# The cost of building, as ratios on this machine in one run: the processor
# time (user + system, of every process the build ran) of
#   - a clean build of everything scripts/build.sh builds (tests included),
#   - the rebuild after touching src/speed_control/sc_fields.h,
# each divided by the processor time of compiling one minimal Qt Widgets
# source file (bench/qt_minimal_start.cpp, -O2 -g): the yardstick, compiled
# five times before and five times after each build (the median counts).
# Processor time, unlike wall time, hardly depends on what else the shared
# machine is doing; ccache is switched off, so every file is compiled.
#   bench/build_bench.sh [COMMIT...]   (default HEAD; e.g. OLD HEAD side by side)
# Each commit is checked out into a folder of its own under /tmp and built
# there with its own scripts/build.sh. Takes long: a clean build is many
# minutes of processor time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
commits=("$@")
[ ${#commits[@]} -eq 0 ] && commits=(HEAD)
export CCACHE_DISABLE=1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# cpu_seconds CMD...: the processor seconds CMD and its children used.
cpu_seconds() {
  /usr/bin/time -f "%U %S" -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || {
    cat "$work/stderr" >&2
    return 1
  }
  awk '{ printf "%.2f\n", $1 + $2 }' "$work/time"
}
# shellcheck disable=SC2046
yardstick_once() {
  cpu_seconds g++ -std=c++20 -O2 -g -fPIC $(pkg-config --cflags Qt6Widgets) \
    -c "$root/bench/qt_minimal_start.cpp" -o "$work/yardstick.o"
}
yardstick=()
measure_yardstick() { for _ in 1 2 3 4 5; do yardstick+=("$(yardstick_once)"); done; }
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { echo "scale=1; $1 / $2" | bc; }

results=()
for commit in "${commits[@]}"; do
  name="$(git -C "$root" rev-parse --short "$commit")"
  tree="$work/$name"
  git clone -q --shared --no-checkout "$root" "$tree"
  git -C "$tree" checkout -q "$(git -C "$root" rev-parse "$commit")"
  yardstick=()
  measure_yardstick
  clean="$(cpu_seconds bash "$tree/scripts/build.sh")"
  touch "$tree/src/speed_control/sc_fields.h"
  rebuild="$(cpu_seconds bash "$tree/scripts/build.sh")"
  measure_yardstick
  unit="$(median "${yardstick[@]}")"
  size="$(du -sh "$tree/build" | cut -f1)"
  results+=("$(printf '%-10s yardstick %6ss  clean %8ss = %6s x  rebuild %7ss = %5s x  tree %s' \
    "$name" "$unit" "$clean" "$(ratio "$clean" "$unit")" "$rebuild" "$(ratio "$rebuild" "$unit")" "$size")")
  echo "${results[-1]}"
  rm -rf "$tree"
done
echo "== processor time, as multiples of the yardstick"
printf '%s\n' "${results[@]}"
