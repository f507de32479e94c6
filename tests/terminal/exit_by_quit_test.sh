#!/bin/bash
# Quit from the menu: the leaving screen stays on the terminal after the program ended,
# the terminal is back on its normal screen and the exit status is 0.
# Usage: exit_by_quit_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

write_settings
start "$1"
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
send_keys E
wait_for_text "Quit"
send_keys Q
wait_for_text "Be Careful Out There"
status=$(wait_for_exit)
[[ "$status" == 0 ]] || fail "exit status $status, not 0"
[[ "$(alternate_screen)" == 0 ]] || fail "the terminal was left on the alternate screen"
screen_shows "Leaving  *BLOTBOOK*" || fail "the leaving screen is gone"
echo "passed"
