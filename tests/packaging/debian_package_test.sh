#!/usr/bin/env bash
# The Debian package as a packager and its users meet it: `cpack -G DEB`
# builds it; it holds the programs, a manual page for each (spi-interface(1)
# and spictl(1) render without a warning and list every switch, option and
# command the packaged programs' --help names), the bash completion, the
# copyright file and the compressed changelog of this version; its control
# fields name a maintainer with a mail address off this machine and spictl in
# the description; spi-interface --version names the program; lintian finds
# no error (when lintian is installed; its report is shown either way).
#   debian_package_test.sh CPACK BUILD_DIR
set -uo pipefail
cpack="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! (cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1); then
  cat "$work/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
deb="$(ls "$work"/out/*.deb)"
dpkg-deb -x "$deb" "$work/root"
root="$work/root/usr"
version="$(dpkg-deb -f "$deb" Version)"

for file in bin/spi-interface bin/spictl bin/spi-device-emulator bin/spi-interface-launcher \
  share/man/man1/spi-interface.1.gz share/man/man1/spictl.1.gz \
  share/man/man1/spi-device-emulator.1.gz share/man/man1/spi-interface-launcher.1.gz \
  share/bash-completion/completions/spictl \
  share/doc/spi-interface/copyright share/doc/spi-interface/changelog.gz; do
  [ -f "$root/$file" ] || fail "the package has no /usr/$file"
done

maintainer="$(dpkg-deb -f "$deb" Maintainer)"
[[ $maintainer =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\.[^@\>]+\>$ ]] || fail "maintainer: $maintainer"
[[ $maintainer != *@localhost* ]] || fail "maintainer at localhost: $maintainer"
dpkg-deb -f "$deb" Description | grep -q '\bspictl\b' || fail "the description does not name spictl"

# The changelog's newest entry is this version.
if [ -f "$root/share/doc/spi-interface/changelog.gz" ]; then
  top="$(zcat "$root/share/doc/spi-interface/changelog.gz" | head -n 1)"
  [[ $top == "spi-interface ($version) "* ]] || fail "the changelog begins: $top"
fi

[ "$("$root/bin/spi-interface" --version)" = "spi-interface $version" ] ||
  fail "spi-interface --version: $("$root/bin/spi-interface" --version)"

# A page as man shows it, in plain ASCII; groff's warnings go to $2.
render() {
  LC_ALL=C MANWIDTH=80 man --warnings -E ascii -l "$1" 2>"$2" | col -bx
}
# Every option, switch and command word of a help text.
words_of_help() {
  grep -oE '(^|[][ ,(])--?[A-Za-z][A-Za-z-]*' | sed -E 's/^[][ ,(]//' | sort -u
}
for program in spi-interface spictl; do
  page="$root/share/man/man1/$program.1.gz"
  [ -f "$page" ] || continue
  render "$page" "$work/$program.warnings" >"$work/$program.txt"
  [ ! -s "$work/$program.warnings" ] || fail "man $program warns: $(cat "$work/$program.warnings")"
  grep -q "^NAME" "$work/$program.txt" || fail "man $program has no NAME section"
  help="$("$root/bin/$program" --help)"
  while read -r word; do
    grep -qF -- "$word" "$work/$program.txt" || fail "man $program does not name $word"
  done < <(words_of_help <<<"$help")
  if [ "$program" = spictl ]; then
    commands="$(awk '/^Commands:$/ { c = 1; next } c && /^$/ { exit } c && /^  [a-z]/ { print $1 }' <<<"$help")"
    [ -n "$commands" ] || fail "spictl --help lists no commands"
    for command in $commands; do
      grep -qE "^ +$command( |$)" "$work/$program.txt" || fail "man spictl does not describe $command"
      while read -r word; do
        grep -qF -- "$word" "$work/$program.txt" || fail "man spictl does not name $word of $command"
      done < <("$root/bin/spictl" "$command" --help | words_of_help)
    done
  fi
done

if command -v lintian >/dev/null; then
  echo "--- lintian $(lintian --version | awk '{ print $2 }')"
  lintian --fail-on error --allow-root "$deb" || fail "lintian reports errors"
  echo "---"
else
  echo "lintian is not installed: the package was not checked by it"
fi

[ "$failures" -eq 0 ] && echo "debian package: complete"
exit "$failures"
