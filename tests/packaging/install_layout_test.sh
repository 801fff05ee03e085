#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the programs in bin/ (spictl
# when it was built), the launcher, the desktop entry naming the launcher and
# the icon, the icon under the hicolor theme, the manual pages, spictl's
# bash completion, the copyright file and the changelog.
#   install_layout_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake="$1"
build="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

programs=(spi-interface spi-device-emulator spi-interface-launcher)
[ -e "$build/spictl" ] && programs+=(spictl)
for p in "${programs[@]}"; do
  [ -x "$prefix/bin/$p" ] || fail "bin/$p is missing or not executable"
done
desktop="$prefix/share/applications/spi-interface.desktop"
icon="$prefix/share/icons/hicolor/scalable/apps/spi-interface.svg"
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$icon" ] || fail "no icon"
if [ -f "$desktop" ]; then
  grep -qx 'Exec=spi-interface-launcher' "$desktop" || fail "the entry does not start the launcher"
  grep -qx 'Icon=spi-interface' "$desktop" || fail "the entry does not name the icon"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
  fi
fi
if [ -f "$icon" ] && ! grep -q '<svg' "$icon"; then
  fail "the icon is no SVG"
fi
# The manual pages, the completion and the package's documents.
docs=(share/man/man1/spi-interface.1.gz share/doc/spi-interface/copyright
  share/doc/spi-interface/changelog.gz)
[ -e "$build/spictl" ] && docs+=(share/man/man1/spictl.1.gz share/bash-completion/completions/spictl)
for d in "${docs[@]}"; do
  [ -f "$prefix/$d" ] || fail "$d is missing"
done
# Only these folders: nothing of the build (libraries, tests) is installed.
installed="$(cd "$prefix" && find . -type f)"
unexpected="$(grep -v -e '^./bin/' -e '^./share/applications/' \
  -e '^./share/icons/hicolor/scalable/apps/' -e '^./share/man/man1/' \
  -e '^./share/bash-completion/completions/' -e '^./share/doc/spi-interface/' \
  <<<"$installed" || true)"
[ -z "$unexpected" ] || fail "unexpected files: $unexpected"
[ "$failures" -eq 0 ] && echo "install layout: all present"
exit "$failures"
