#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ and runs each for SECONDS
# (default 10), one after the other, on its seeds in fuzz/corpus/<name>/.
# New inputs collect in build-fuzz/corpus/<name>/ (the seeds are not
# touched); a crash, hang (30 s for one input), leak or sanitizer report
# leaves its input in build-fuzz/artifacts/<name>/ and makes the script exit
# non-zero. Each target's whole output is in build-fuzz/<name>.log.
#   scripts/fuzz.sh [SECONDS] [TARGET...]    (TARGET: ini_document, sc_reply ...)
# A reproducer: build-fuzz/fuzz/fuzz_<name> FILE
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-10}"
[ $# -gt 0 ] && shift
bash "$root/scripts/install_deps.sh"
build="$root/build-fuzz"
# shellcheck source=scripts/build_tools.sh
source "$root/scripts/build_tools.sh"
spi_build_tools "$build"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DSPI_FUZZ=ON -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  "${spi_cmake_tools[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzzers

# shellcheck source=scripts/sanitizer_env.sh
source "$root/scripts/sanitizer_env.sh"
export QT_QPA_PLATFORM=offscreen

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do
    [ -f "$exe" ] && [ -x "$exe" ] && names+=("${exe##*/fuzz_}")
  done
fi
failed=()
for name in "${names[@]}"; do
  exe="$build/fuzz/fuzz_$name"
  seeds="$root/fuzz/corpus/$name"
  work="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  mkdir -p "$work" "$artifacts" "$seeds"
  dict=()
  [ -f "$root/fuzz/$name.dict" ] && dict=(-dict="$root/fuzz/$name.dict")
  log="$build/$name.log"
  status=0
  "$exe" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "${dict[@]}" "$work" "$seeds" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    failed+=("$name")
    echo "fuzz_$name: FAILED (status $status); last lines of $log:"
    tail -n 40 "$log"
  else
    # "#N DONE cov: C ft: F corp: ..." and the executions.
    summary="$(grep -E '^#[0-9]+' "$log" | tail -n 1)"
    echo "fuzz_$name: ok  $summary"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failures in ${failed[*]} (inputs in $build/artifacts/)"
  exit 1
fi
