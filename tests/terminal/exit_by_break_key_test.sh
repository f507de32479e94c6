#!/bin/bash
# Ctrl-C during the first title's pause ends the program at once with status 128 + 2: the
# title, not a later screen, is left on the restored terminal.
# Usage: exit_by_break_key_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

write_settings
start "$1"
wait_for_text "A Law Enforcement Officer's Record Keeping Program"
send_keys C-c
status=$(wait_for_exit)
[[ "$status" == 130 ]] || fail "exit status $status, not 130"
[[ "$(alternate_screen)" == 0 ]] || fail "the terminal was left on the alternate screen"
screen_shows "A Law Enforcement Officer's Record Keeping Program" ||
  fail "the program went on past the title after Ctrl-C"
echo "passed"
