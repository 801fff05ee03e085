#!/usr/bin/env bash
# shellcheck disable=SC2016  # the checks are evaluated later, on purpose
# scripts/demo.sh with a stand-in for the program: the stand-in finds the
# virtual device on COM1 of the demo directory's SPI_Hardware.Ini and reads
# its identification; afterwards the emulator must be gone.
set -euo pipefail
script="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/stand-in.sh" <<'STAND_IN'
#!/usr/bin/env bash
set -euo pipefail
pty="$(sed -n 's/^COM1=//p' SPI_Hardware.Ini | tr -d '\r')"
stty -F "$pty" raw -echo
exec 3<>"$pty"
printf '\x10\x01\x0b\x40\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x10\x04' >&3
timeout 5 head -c 16 <&3 | od -An -tx1 | tr -s ' \n' ' ' > answer.txt
echo "$*" > switches.txt
STAND_IN
chmod +x "$work/stand-in.sh"

run() {
  SPI_BUILD_DIR="$build" SPI_DEMO_DIR="$work/demo" SPI_DEMO_PROGRAM="$work/stand-in.sh" \
    timeout 30 bash "$script" "$@" > "$work/demo.out" 2>&1
}

check() {
  if ! eval "$1"; then
    echo "FAILED: $2"
    cat "$work/demo.out"
    exit 1
  fi
}

# Default: a version-3 Speed Control "U" 3.1.05; the switches reach the program.
run -j -p
check 'grep -q "^ *10 01 0b 00 55 31 05" "$work/demo/answer.txt"' "U 3.1.05 answers on COM1"
check 'grep -qx -- "-j -p" "$work/demo/switches.txt"' "switches passed on"
check '[ "$(wc -l < "$work/demo/emulator-log.jsonl")" -eq 1 ]' "one transaction logged"
check '! pgrep -f "spi-device-emulator.*$work/demo" > /dev/null' "emulator stopped"

# A letter picks the device; an existing [Upgrade] section is kept.
printf '[Upgrade]\nAccessText=ABCDEFG\n' > "$work/demo/SPI_Hardware.Ini"
run M
check 'grep -q "^ *10 01 0b 00 4d 30 00" "$work/demo/answer.txt"' "M 3.0.00 answers"
check 'grep -q "AccessText=ABCDEFG" "$work/demo/SPI_Hardware.Ini"' "other entries kept"
# "$": the Speed Control answers from its boot loader.
run '$'
check 'grep -q "^ *10 01 0b 00 24 55 00" "$work/demo/answer.txt"' "boot loader answers"
echo "demo script: ok"
