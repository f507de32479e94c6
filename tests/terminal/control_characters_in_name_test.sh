#!/bin/bash
# Run in a directory whose name holds a title-setting and a screen-clearing sequence, a
# BEL and a C1 CSI (UTF-8 C2 9B), with no BLOTBOOK.DEF: the fatal message names the
# directory with those shown as escapes, and none of them reaches the terminal raw.
# Usage: control_characters_in_name_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

name=$'evil\e]0;OWNED\a\e[2J\xc2\x9bX'
work_directory="$work_directory/$name"
mkdir -p "$work_directory"
# Everything the program writes to the pane, from its first byte on: it waits until the
# pane's output is being copied.
raw_output="$terminal_test_work/raw"
go="$terminal_test_state/go"
start sh -c 'until [ -e "$0" ]; do sleep 0.1; done; exec "$1"' "$go" "$1"
terminal_tmux pipe-pane -o "cat >> '$raw_output'"
touch "$go"
status=$(wait_for_exit)
[[ "$status" == 1 ]] || fail "exit status $status after a fatal error, not 1"
shown='evil\e]0;OWNED\x07\e[2J\xc2\x9bX'
expected="blotbook: File not found: BLOTBOOK.DEF in ${work_directory%/*}/$shown (blotbook --setup writes one)"
[[ "$(last_line_shown)" == "$expected" ]] || fail "the last line is not: $expected"
eventually grep -qF 'OWNED' "$raw_output" || fail "the pane's output was not copied"
for sequence in $'\e]0;OWNED' $'OWNED\a' $'\e[2J\xc2\x9b' $'\xc2\x9b'; do
  ! LC_ALL=C grep -qF -- "$sequence" "$raw_output" ||
    fail "the name's $(printf %q "$sequence") reached the terminal"
done
[[ "$(pane_title)" != *OWNED* ]] || fail "the name set the pane's title"
echo "passed"
