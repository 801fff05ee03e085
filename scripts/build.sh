#!/usr/bin/env bash
# Configures and builds into build/ (warnings are errors).
#   scripts/build.sh [target...]    (no target: everything, tests included)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
# shellcheck source=scripts/build_tools.sh
source "$root/scripts/build_tools.sh"
spi_build_tools "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPI_WARNINGS_AS_ERRORS=ON \
  "${spi_cmake_tools[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
