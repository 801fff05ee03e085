#!/usr/bin/env bash
# spictl's bash completion against spictl's own --help: every command, every
# option each command takes (its usage line and the common options), the
# port names of --port, and the files each command takes.
#   completion_test.sh SPICTL COMPLETION_FILE
set -uo pipefail
spictl="$1"
source "$2"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# What completing the words offers, the last word being completed.
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _spictl
  printf '%s\n' "${COMPREPLY[@]}" | sort
}
offers() {
  local want="$1"
  shift
  grep -qxF -- "$want" <<<"$(complete_words "$@")" || fail "completing \"$*\" offers no $want"
}

help="$("$spictl" --help)"
commands="$(awk '/^Commands:$/ { c = 1; next } c && /^$/ { exit } c && /^  [a-z]/ { print $1 }' <<<"$help" | sort)"
[ -n "$commands" ] || fail "spictl --help lists no commands"
[ "$(complete_words spictl "")" = "$commands" ] ||
  fail "the commands offered: $(complete_words spictl "" | tr '\n' ' ')"
common="$(awk '/^Common options:$/ { c = 1; next } c && /^$/ { exit } c { print }' <<<"$help" |
  grep -oE '(^|[ ,])--?[A-Za-z][A-Za-z-]*' | sed -E 's/^[ ,]//; s/^(-[a-z])[A-Z]+$/\1/' | sort -u)"
# (a switch with its value written on, -vN, is completed as -v)
[ -n "$common" ] || fail "spictl --help lists no common options"
for command in $commands; do
  usage="$("$spictl" "$command" --help | head -n 1)"
  for option in $common $(grep -oE '\[--?[a-z][a-z-]*' <<<"$usage" | tr -d '['); do
    offers "$option" spictl "$command" -
  done
done

for port in COM1 COM10 LPT1 LPT4; do
  offers "$port" spictl status --port ""
done
offers "--port=COM3" spictl --port=COM3

dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cd "$dir"
touch job.osc job.mot notes.txt new.nrv new.hex
# command words | offered | not offered
cases=(
  "write|job.mot job.osc|notes.txt new.nrv"
  "upgrade|new.hex new.nrv|job.osc notes.txt"
  "read -o|- job.mot job.osc|notes.txt"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r words offered refused <<<"$entry"
  # shellcheck disable=SC2086
  got="$(complete_words spictl $words "")"
  for file in $offered; do
    grep -qxF -- "$file" <<<"$got" || fail "spictl $words offers no $file"
  done
  for file in $refused; do
    ! grep -qxF -- "$file" <<<"$got" || fail "spictl $words offers $file"
  done
done

[ "$failures" -eq 0 ] && echo "completion: every command, option, port and file"
exit "$failures"
