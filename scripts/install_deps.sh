#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Idempotent, and quiet when everything is there. clang with its runtime
# libraries builds the fuzz targets (scripts/fuzz.sh); dpkg-dev gives
# dpkg-shlibdeps for the package's dependencies (cpack -G DEB);
# desktop-file-utils checks the desktop entry. Usage:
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

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
