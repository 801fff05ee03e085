#!/usr/bin/env bash
# layers_test.sh must tell an allowed include from a forbidden one: on the
# fixture tree (one of each) it fails naming only the forbidden one, and
# passes once that include is gone. Then one include per row of the table
# below, each in a tree of its own, against each rule.
#   layers_test_self_check.sh [LAYERS_TEST] [FIXTURE]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
checker="${1:-$here/layers_test.sh}"
fixture="${2:-$here/fixture}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAILED: $1"
  sed 's/^/  | /' "$work/out"
  failures=$((failures + 1))
}

# Runs the checker on a tree; sets status, the output is in $work/out.
check_tree() {
  status=0
  bash "$checker" "$1" >"$work/out" 2>&1 || status=$?
}

check_tree "$fixture"
forbidden='src/core/text_value.h:4: includes "settings/ini_file.h": core must not include a higher layer: settings'
[ "$status" -eq 1 ] || fail "fixture: exit status $status, expected 1"
grep -qxF "$forbidden" "$work/out" || fail "fixture: the forbidden include is not named"
! grep -q "ini_file.h:" "$work/out" || fail "fixture: the allowed include is named"

cp -r "$fixture" "$work/fixed"
sed -i '/#include "settings\/ini_file.h"/d' "$work/fixed/src/core/text_value.h"
check_tree "$work/fixed"
[ "$status" -eq 0 ] || fail "fixture without the forbidden include: exit status $status"

# file | its include line | what the report says after "file:2: " (- for none)
cases='
src/spi/link.cpp|#include "settings/ini_file.h"|-
src/spi/link.cpp|#include "spi/clock.h"|-
src/core/fault.cpp|#include "spi/clock.h"|includes "spi/clock.h": core must not include a higher layer: spi
src/settings/ini.cpp|  #  include "speed_control/sc_codec.h"|includes "speed_control/sc_codec.h": settings must not include a higher layer: speed_control (device logic)
src/spi/link.cpp|// #include "windows/common/colours.h"|-
src/spi/link.cpp|#include "../windows/common/colours.h"|includes "../windows/common/colours.h": spi must not include a higher layer: windows/common (windows)
src/speed_control/codec.cpp|#include "protocol/frame.h"|-
src/speed_control/codec.cpp|#include "motor_interface/codec.h"|includes "motor_interface/codec.h": a device logic folder includes no other device logic folder but protocol
src/protocol/frame.cpp|#include "upgrade/image.h"|includes "upgrade/image.h": a device logic folder includes no other device logic folder but protocol
src/upgrade/image.cpp|#include "windows/dialogs/about.h"|includes "windows/dialogs/about.h": upgrade (device logic) must not include a higher layer: windows/dialogs (windows)
src/windows/connection/main.cpp|#include "windows/common/colours.h"|-
src/windows/connection/main.cpp|#include "windows/dialogs/about.h"|-
src/windows/connection/main.cpp|#include "motor_interface/codec.h"|-
src/windows/speed_control/open.cpp|#include "windows/connection/factory.h"|includes "windows/connection/factory.h": a window includes no other window'"'"'s folder but windows/common and windows/dialogs
src/windows/common/colours.cpp|#include "app/main.h"|includes "app/main.h": windows/common (windows) must not include a higher layer: app (app and cli)
src/windows/stray.h|#include "core/fault.h"|lies in no layer: give its folder a place in layers_test.sh
src/app/main.cpp|#include "windows/connection/main.h"|-
src/app/main.cpp|#include "cli/options.h"|includes "cli/options.h": app and cli include nothing of each other
src/cli/main.cpp|#include "upgrade/image.h"|-
src/cli/main.cpp|#include "windows/common/colours.h"|includes "windows/common/colours.h": cli includes no window
src/firmware/image.cpp|#include "core/fault.h"|lies in no layer: give its folder a place in layers_test.sh
tools/device_emulator/model.cpp|#include "spi/spi_slave.h"|-
tools/device_emulator/model.cpp|#include "device_model.h"|-
tools/device_emulator/model.cpp|#include "spi/hardware_ini.h"|includes "spi/hardware_ini.h": the device emulator shares no program code but spi/spi_slave.h
tools/device_emulator/model.cpp|#include "protocol/frame.h"|includes "protocol/frame.h": the device emulator shares no program code but spi/spi_slave.h
tools/device_emulator/model.cpp|#include "../../src/core/fault.h"|includes "../../src/core/fault.h": the device emulator shares no program code but spi/spi_slave.h
'
row=0
while IFS='|' read -r file include expected; do
  [ -n "$file" ] || continue
  row=$((row + 1))
  tree="$work/case$row"
  mkdir -p "$tree/src/core" "$(dirname "$tree/$file")"
  printf '#pragma once\n' >"$tree/src/core/fault.h"
  printf '// case %s\n%s\n' "$row" "$include" >"$tree/$file"
  check_tree "$tree"
  if [ "$expected" = - ]; then
    [ "$status" -eq 0 ] || fail "$file with '$include': exit status $status, expected 0"
  else
    line=2
    [[ "$expected" != "lies in no layer"* ]] || line=1
    [ "$status" -eq 1 ] || fail "$file with '$include': exit status $status, expected 1"
    grep -qxF "$file:$line: $expected" "$work/out" ||
      fail "$file with '$include': no line '$file:$line: $expected'"
  fi
done <<<"$cases"

if ((failures > 0)); then
  echo "layers_test.sh self check: $failures failure(s)"
  exit 1
fi
echo "layers_test.sh self check: ok"
