#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs every test there on the offscreen platform. The first
# report fails its test (-fno-sanitize-recover=all); leaks are reported at
# exit. Exits non-zero on any failure.
#   scripts/sanitize.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install_deps.sh"
build="$root/build-asan"
# shellcheck source=scripts/build_tools.sh
source "$root/scripts/build_tools.sh"
spi_build_tools "$build"
# -O1: quick to build and to run; the benchmarks are left out.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DSPI_SANITIZE=ON -DSPI_WARNINGS_AS_ERRORS=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  "${spi_cmake_tools[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"

# shellcheck source=scripts/sanitizer_env.sh
source "$root/scripts/sanitizer_env.sh"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
