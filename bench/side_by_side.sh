#!/usr/bin/env bash
# Times commands as whole processes with /usr/bin/time: A and B in turn
# (A B A B ...), so that a drift of the shared machine's speed touches both
# alike. Prints every run's wall and processor (user + system) seconds, the
# medians, and the median of the pairwise ratios A/B – the figure to quote.
#   bench/side_by_side.sh [-n RUNS] [--warmup W] 'COMMAND A' ['COMMAND B']
# Each command is one string run by sh -c, its output thrown away; without B
# only A is timed. Defaults: 5 runs, 1 warm-up run (not counted).
set -euo pipefail
runs=5
warmup=1
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs="$2"; shift 2 ;;
    --warmup) warmup="$2"; shift 2 ;;
    *) break ;;
  esac
done
a="${1:?usage: side_by_side.sh [-n RUNS] [--warmup W] 'COMMAND A' ['COMMAND B']}"
b="${2:-}"
times="$(mktemp)"
trap 'rm -f "$times"' EXIT

# one CMD -> "wall cpu"
one() {
  local status=0
  /usr/bin/time -f "%e %U %S" -o "$times" sh -c "$1" >/dev/null 2>&1 || status=$?
  [ "$status" -eq 0 ] || echo "  (exit $status)" >&2
  awk '{ printf "%.2f %.2f\n", $1, $2 + $3 }' "$times"
}
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for ((i = 0; i < warmup; i++)); do
  one "$a" >/dev/null
  [ -z "$b" ] || one "$b" >/dev/null
done
wall_a=() cpu_a=() wall_b=() cpu_b=() ratios=()
for ((i = 1; i <= runs; i++)); do
  read -r wa ca <<<"$(one "$a")"
  wall_a+=("$wa") cpu_a+=("$ca")
  if [ -n "$b" ]; then
    read -r wb cb <<<"$(one "$b")"
    wall_b+=("$wb") cpu_b+=("$cb")
    ratios+=("$(echo "scale=3; $wa / $wb" | bc)")
    echo "run $i: A wall ${wa}s cpu ${ca}s   B wall ${wb}s cpu ${cb}s   A/B ${ratios[-1]}"
  else
    echo "run $i: wall ${wa}s cpu ${ca}s"
  fi
done
echo "median A: wall $(median "${wall_a[@]}")s cpu $(median "${cpu_a[@]}")s"
if [ -n "$b" ]; then
  echo "median B: wall $(median "${wall_b[@]}")s cpu $(median "${cpu_b[@]}")s"
  echo "median of the pairwise wall ratios A/B: $(median "${ratios[@]}")" \
    "(min $(printf '%s\n' "${ratios[@]}" | sort -g | head -1)," \
    "max $(printf '%s\n' "${ratios[@]}" | sort -g | tail -1))"
fi
