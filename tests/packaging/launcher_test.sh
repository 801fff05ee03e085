#!/usr/bin/env bash
# The launcher starts the program beside it in $XDG_CONFIG_HOME/spi-interface
# (made when missing), or in ~/.config/spi-interface when XDG_CONFIG_HOME is
# unset, empty or relative, and hands the switches on unchanged.
#   launcher_test.sh LAUNCHER
set -euo pipefail
launcher="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A stand-in program that records where it ran and with what.
mkdir -p "$work/bin"
cp "$launcher" "$work/bin/spi-interface-launcher"
cat >"$work/bin/spi-interface" <<'PROGRAM'
#!/bin/sh
pwd >"$RECORD"
for a in "$@"; do echo "$a" >>"$RECORD"; done
PROGRAM
chmod +x "$work/bin/spi-interface" "$work/bin/spi-interface-launcher"
# Started through a link, as from a menu entry's PATH lookup.
ln -s "$work/bin/spi-interface-launcher" "$work/link-launcher"

failures=0
check() {  # name expected-dir xdg-value-or-"unset"
  local name="$1" expected="$2" xdg="$3"
  rm -rf "${work:?}/home" "${work:?}/xdg"
  mkdir -p "$work/home"
  local env_args=(HOME="$work/home" RECORD="$work/record")
  [ "$xdg" = unset ] || env_args+=(XDG_CONFIG_HOME="$xdg")
  (cd / && env -u XDG_CONFIG_HOME "${env_args[@]}" "$work/link-launcher" -j "two words")
  local got
  got="$(cat "$work/record")"
  local want
  want="$(printf '%s\n%s\n%s' "$expected" "-j" "two words")"
  if [ "$got" != "$want" ]; then
    echo "FAIL $name: got [$got], want [$want]"
    failures=$((failures + 1))
  fi
}
check "XDG_CONFIG_HOME set" "$work/xdg/spi-interface" "$work/xdg"
check "XDG_CONFIG_HOME unset" "$work/home/.config/spi-interface" unset
check "XDG_CONFIG_HOME empty" "$work/home/.config/spi-interface" ""
check "XDG_CONFIG_HOME relative" "$work/home/.config/spi-interface" "rel/dir"

# A folder that exists already is used as it is.
mkdir -p "$work/home2/.config/spi-interface"
echo keep >"$work/home2/.config/spi-interface/SPI_Interface.Ini"
(env -u XDG_CONFIG_HOME HOME="$work/home2" RECORD="$work/record" "$work/link-launcher")
if [ "$(cat "$work/home2/.config/spi-interface/SPI_Interface.Ini")" != keep ] ||
   [ "$(cat "$work/record")" != "$work/home2/.config/spi-interface" ]; then
  echo "FAIL existing folder"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "launcher: all cases pass"
exit "$failures"
