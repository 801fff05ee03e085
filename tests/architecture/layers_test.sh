#!/usr/bin/env bash
# Every #include of the program goes down its layers, never up:
#
#   core < settings < spi < device logic < windows < app, cli
#
# device logic: protocol, speed_control, motor_interface and upgrade; they
#   include nothing of each other except protocol.
# windows: each window has its folder (src/windows/*); a window includes no
#   other window's folder except windows/common and windows/dialogs.
# app and cli: the two front ends; cli includes no window, and neither front
#   end includes the other.
#
# The device emulator (tools/device_emulator) plays the far end of the link
# and shares only the SPI slave interface, spi/spi_slave.h, with the program.
#
# Includes are written relative to src/ ("spi/clock.h"); an include that
# climbs out with "../" is judged by where it lands. Every file of src/ must
# lie in a folder of a layer.
#
#   layers_test.sh [ROOT]    ROOT holds src/ (default: this source tree)
#
# Prints every offending include as file:line with the rule it breaks and
# exits 1 when there is one.
set -euo pipefail

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
root="$(cd "$root" && pwd)"
if [ ! -d "$root/src" ]; then
  echo "layers_test.sh: no src/ folder in $root" >&2
  exit 2
fi

layer_names=(core settings spi "device logic" windows "app and cli")
device_logic=(protocol speed_control motor_interface upgrade)
shared_logic=protocol
shared_windows=(windows/common windows/dialogs)
emulator_may_include="spi/spi_slave.h"

# Sets rank (index into layer_names) and unit (the folder that counts as one
# piece of its layer) for a path relative to src/; fails for a path in no
# layer.
place() {
  local path="$1"
  local top="${path%%/*}"
  [ "$top" != "$path" ] || return 1
  unit="$top"
  case "$top" in
    core) rank=0 ;;
    settings) rank=1 ;;
    spi) rank=2 ;;
    windows)
      local rest="${path#windows/}"
      [ "${rest%%/*}" != "$rest" ] || return 1
      rank=4
      unit="windows/${rest%%/*}"
      ;;
    app | cli) rank=5 ;;
    *)
      is_one_of "$top" "${device_logic[@]}" || return 1
      rank=3
      ;;
  esac
}

# True when the word is one of the remaining arguments.
is_one_of() {
  local word="$1" candidate
  shift
  for candidate in "$@"; do
    [ "$candidate" != "$word" ] || return 0
  done
  return 1
}

# The include as a path relative to src/: a "./" or "../" include is
# resolved from the including file's folder and kept only when it lands in
# src/. Sets target; fails for an include that names no program header.
program_header() {
  local file="$1" include="$2"
  case "$include" in
    ./* | ../*)
      local landed
      landed="$(realpath -m "$root/$(dirname "$file")/$include")"
      case "$landed" in
        "$root/src/"*) target="${landed#"$root/src/"}" ;;
        *) return 1 ;;
      esac
      ;;
    */*)
      # A folder of src/, or of a layer that does not exist yet.
      target="$include"
      local top="${include%%/*}"
      [ -d "$root/src/$top" ] || place "$include" || return 1
      ;;
    *) return 1 ;;
  esac
}

# A unit with its layer's name where the two differ: "windows/common (windows)".
named() {
  if [ "$1" = "${layer_names[$2]}" ]; then
    printf '%s' "$1"
  else
    printf '%s (%s)' "$1" "${layer_names[$2]}"
  fi
}

# Sets rule to the rule an include from one program file to another breaks,
# empty when it breaks none. Both are paths relative to src/; the including
# file lies in a layer.
broken_rule() {
  local from="$1" to="$2" from_rank from_unit
  place "$from"
  from_rank=$rank
  from_unit=$unit
  rule=""
  if ! place "$to"; then
    rule="$to lies in no layer"
    return 0
  fi
  [ "$unit" != "$from_unit" ] || return 0
  if ((rank > from_rank)); then
    rule="$(named "$from_unit" "$from_rank") must not include a higher layer: $(named "$unit" "$rank")"
  elif ((rank == from_rank && rank == 3)) && [ "$unit" != "$shared_logic" ]; then
    rule="a device logic folder includes no other device logic folder but $shared_logic"
  elif ((rank == from_rank && rank == 4)) && ! is_one_of "$unit" "${shared_windows[@]}"; then
    rule="a window includes no other window's folder but ${shared_windows[0]} and ${shared_windows[1]}"
  elif ((rank == from_rank && rank == 5)); then
    rule="app and cli include nothing of each other"
  elif [ "$from_unit" = cli ] && ((rank == 4)); then
    rule="cli includes no window"
  fi
}

offences=0
report() {
  echo "$1:$2: $3"
  offences=$((offences + 1))
}

# file:line:text of every quoted include below the folder, in a fixed order.
includes_below() {
  [ -d "$root/$1" ] || return 0
  local found status=0
  found="$(cd "$root" && grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' \
    --include='*.cc' --include='*.inl' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$1")" || status=$?
  if ((status > 1)); then
    echo "layers_test.sh: cannot read $root/$1" >&2
    exit 2
  fi
  [ -z "$found" ] || printf '%s\n' "$found" | sort -t: -k1,1 -k2,2n
}

include_of() {
  local text="$1"
  text="${text#*\"}"
  printf '%s' "${text%%\"*}"
}

# Files of src/ that lie in no layer, whatever they include.
while IFS= read -r file; do
  if ! place "${file#src/}"; then
    report "$file" 1 "lies in no layer: give its folder a place in layers_test.sh"
  fi
done < <(cd "$root" && find src -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \
  -o -name '*.cc' -o -name '*.inl' \) | sort)

src_includes="$(includes_below src)"
emulator_includes="$(includes_below tools/device_emulator)"

while IFS=: read -r file line text; do
  [ -n "$file" ] || continue
  include="$(include_of "$text")"
  program_header "$file" "$include" || continue
  place "${file#src/}" || continue # reported above
  broken_rule "${file#src/}" "$target"
  [ -z "$rule" ] || report "$file" "$line" "includes \"$include\": $rule"
done <<<"$src_includes"

while IFS=: read -r file line text; do
  [ -n "$file" ] || continue
  include="$(include_of "$text")"
  program_header "$file" "$include" || continue
  if [ "$target" != "$emulator_may_include" ]; then
    report "$file" "$line" \
      "includes \"$include\": the device emulator shares no program code but $emulator_may_include"
  fi
done <<<"$emulator_includes"

if ((offences > 0)); then
  echo "layers: $offences include(s) break the layering"
  exit 1
fi
echo "layers: ok"
