#!/bin/sh
# Writes a program's manual page (roff, section 1) from its own --help text,
# so that the page says what the program says:
#   help_to_man.sh PROGRAM NAME SUMMARY VERSION [SEE_ALSO] > NAME.1
# "Usage: ..." becomes the SYNOPSIS, the lines after it the DESCRIPTION, and
# each "Heading:" line at the start of a line a section of that name, its
# lines kept as the help lays them out. A program whose help lists commands
# ("Commands:", one "  name ..." line each) gets each command's own
# "NAME COMMAND --help" text under COMMAND DETAILS.
set -eu
program="$1"
name="$2"
summary="$3"
version="$4"
see_also="${5:-}"

# Text for roff: backslashes and minus signs escaped, no line starting with
# a control character.
escape() {
  sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\([.']\)/\\\\\&\1/"
}

# The help text as sections: the first line "Usage: ..." and the lines up to
# the first heading are the synopsis and description.
sections() {
  awk -v name="$(printf '%s' "$name" | escape)" '
    function close_block() { if (open) { print ".fi"; open = 0 } }
    function heading(text,   note) {
      close_block()
      sub(/:$/, "", text)
      note = ""
      if (match(text, / \(.*\)$/)) {
        note = substr(text, RSTART + 2, RLENGTH - 3)
        text = substr(text, 1, RSTART - 1)
      }
      print ".SH " toupper(text)
      if (note != "") {
        print toupper(substr(note, 1, 1)) substr(note, 2) "."
        print ".PP"
      }
    }
    NR == 1 && /^Usage: / {
      # The program as its name, not as the path it was started by.
      synopsis = substr($0, 8)
      sub(/^[^ ]+/, name, synopsis)
      print ".SH SYNOPSIS"
      print ".nf"
      print synopsis
      print ".fi"
      print ".SH DESCRIPTION"
      described = 1
      next
    }
    NR == 1 { print ".SH DESCRIPTION"; described = 1 }
    /^[A-Z][^ ]*( [^ ]+)*:$/ || /^[A-Z][A-Za-z ]* \(.*\):$/ { heading($0); next }
    /^$/ { close_block(); next }
    /^ / { if (!open) { print ".nf"; open = 1 } print; next }
    { close_block(); print }
    END { close_block() }
  '
}

help_text="$("$program" --help)"
# No date unless the build gives one: the same program makes the same page.
date_text=""
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  date_text="$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y-%m-%d)"
fi
upper_name="$(echo "$name" | tr '[:lower:]' '[:upper:]')"

echo ".TH $upper_name 1 \"$date_text\" \"$version\" \"User Commands\""
echo ".SH NAME"
printf '%s \\- %s\n' "$name" "$(printf '%s' "$summary" | escape)"
printf '%s\n' "$help_text" | escape | sections

commands="$(printf '%s\n' "$help_text" |
  awk '/^Commands:$/ { inside = 1; next } inside && /^$/ { exit } inside && /^  [a-z]/ { print $1 }')"
if [ -n "$commands" ]; then
  echo ".SH COMMAND DETAILS"
  for command in $commands; do
    echo ".SS $command"
    echo ".nf"
    "$program" "$command" --help | awk '/^$/ { exit } { print }' | escape
    echo ".fi"
  done
fi
if [ -n "$see_also" ]; then
  echo ".SH SEE ALSO"
  printf '%s\n' "$see_also" | escape
fi
