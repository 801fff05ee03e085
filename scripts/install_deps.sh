#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Idempotent, and quiet when everything is there. clang with its runtime
# libraries builds the fuzz targets (scripts/fuzz.sh); dpkg-dev gives
# dpkg-shlibdeps for the package's dependencies (cpack -G DEB);
# desktop-file-utils checks the desktop entry; lintian checks the package
# where the distribution has it (its absence fails nothing). Usage:
#   scripts/install_deps.sh [extra packages...]
set -euo pipefail

packages=(
  cmake g++ make ninja-build ccache pkg-config
  qt6-base-dev qt6-serialport-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  python3
  clang libclang-rt-14-dev dpkg-dev desktop-file-utils
  "$@"
)

optional=(lintian)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
missing_optional=()
for p in "${optional[@]}"; do
  installed "$p" || missing_optional+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_optional[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# Only the optional ones missing: no failure when the lists cannot be had.
"${sudo_cmd[@]}" apt-get update -qq || [ ${#missing[@]} -eq 0 ]
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi
for p in "${missing_optional[@]}"; do
  if apt-cache show "$p" >/dev/null 2>&1; then
    echo "Installing: $p" >&2
    "${sudo_cmd[@]}" apt-get install -y -qq "$p" >/dev/null || echo "$p not installed" >&2
  fi
done
