#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in the current
# directory with the given switches.
#   scripts/run.sh [switches]
#   scripts/run.sh --demo [letter] [switches]   (a virtual device, no hardware)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install_deps.sh"
bash "$root/scripts/build.sh" spi-interface spi-device-emulator >/dev/null
if [ "${1:-}" = "--demo" ]; then
  shift
  exec bash "$root/scripts/demo.sh" "$@"
fi
exec "$root/build/spi-interface" "$@"
