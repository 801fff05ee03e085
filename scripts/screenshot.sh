#!/usr/bin/env bash
# Runs the program under Xvfb and writes PNG pictures of its windows.
#   scripts/screenshot.sh OUTDIR [--demo [letter]] [switches...] [-- step...]
# Every window of the program is captured once it has settled; each step
# after "--" is an xdotool command line run against the focused window (e.g.
# "key alt+v"), after which the windows are captured again.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:?usage: screenshot.sh OUTDIR [--demo [letter]] [switches...] [-- step...]}"
shift
mkdir -p "$out"
out="$(cd "$out" && pwd)"
bash "$root/scripts/install_deps.sh" xvfb xdotool imagemagick x11-utils
bash "$root/scripts/build.sh" spi-interface spi-device-emulator >/dev/null

args=()
steps=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then shift; steps=("$@"); break; fi
  args+=("$1"); shift
done

display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() { kill "$app_pid" 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
export DISPLAY="$display"
sleep 1

if [ "${args[0]:-}" = "--demo" ]; then
  bash "$root/scripts/demo.sh" "${args[@]:1}" &
else
  "$root/build/spi-interface" "${args[@]}" &
fi
app_pid=$!

capture() {
  local tag="$1" n=0
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    local name
    name="$(xdotool getwindowname "$id" 2>/dev/null | tr -c 'A-Za-z0-9_-' '_')"
    [ -n "$name" ] || continue
    import -window "$id" "$out/${tag}_${name}.png" 2>/dev/null && n=$((n + 1))
  done
  # The whole screen too, trimmed to the windows: open menus and pop-ups are
  # windows of their own that a capture of the main window shows black.
  import -window root -trim +repage "$out/${tag}_screen.png" 2>/dev/null || true
  echo "captured $n window(s) as $out/${tag}_*.png"
}

sleep "${SCREENSHOT_SETTLE:-6}"
capture 0
i=1
for step in "${steps[@]}"; do
  # No window manager runs under Xvfb: give the newest window the focus.
  top="$(xdotool search --onlyvisible --name '.' 2>/dev/null | tail -n 1)"
  [ -n "$top" ] && xdotool windowfocus --sync "$top" 2>/dev/null || true
  # shellcheck disable=SC2086
  xdotool $step || true
  sleep "${SCREENSHOT_STEP_SETTLE:-2}"
  capture "$i"
  i=$((i + 1))
done
