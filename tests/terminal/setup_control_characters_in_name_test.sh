#!/bin/bash
# blotbook --setup in a directory whose name holds a title-setting and a screen-clearing
# sequence, a BEL, a C1 CSI (UTF-8 C2 9B) and a right-to-left override (U+202E): every line
# it prints names the directory with those shown as escapes, and none reaches the terminal raw.
# Usage: setup_control_characters_in_name_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

name=$'evil\e]0;OWNED\a\e[2J\xc2\x9bX\xe2\x80\xaeTAD.91'
work_directory="$work_directory/$name"
mkdir -p "$work_directory"
start_recorded "$1" --setup
shown='evil\e]0;OWNED\x07\e[2J\xc2\x9bX\xe2\x80\xaeTAD.91'
file_shown="${work_directory%/*}/$shown/BLOTBOOK.DEF"
# The long lines wrap on the screen: they are looked for in what the program wrote.
printed() { LC_ALL=C grep -qF -- "$1" "$pane_output"; }
eventually printed "BLOTBOOK set-up: the settings file $file_shown" ||
  fail "the first line does not name the file with its name's controls as escapes"
for question in "Colour display" "Owner's last name:" "Owner's first name:" "Data path," \
  "Installation date ["; do
  wait_for_text "$question"
  answer "$([[ "$question" == Owner* ]] && echo SMITH)"
done
status=$(wait_for_exit)
[[ "$status" == 0 ]] || fail "--setup ended with status $status"
eventually printed "Written: $file_shown. Start blotbook" || fail "the closing line does not name the file"
[[ -s "$work_directory/BLOTBOOK.DEF" ]] || fail "no BLOTBOOK.DEF was written"
for sequence in $'\e]0;OWNED' $'OWNED\a' $'\e[2J' $'\xc2\x9b' $'\xe2\x80\xae'; do
  ! printed "$sequence" ||
    fail "the name's $(printf %q "$sequence") reached the terminal"
done
[[ "$(pane_title)" != *OWNED* ]] || fail "the name set the pane's title"
echo "passed"
