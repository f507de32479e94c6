#!/bin/bash
# The menu in a real terminal: a mouse click on CASE-MANAGEMENT opens its menu (the
# pointer a diamond over the bar), the arrow keys move to the EXIT menu, Enter chooses
# Quit, and the leaving screen stays on the terminal after the program ended.
# Usage: menu_mouse_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

write_settings
start "$1"
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
mouse_report 0 6 1 M
wait_for_text "Add A Case"
mouse_report 0 6 1 m
screen_line_has_pointer() { [[ "$(screen_line 1)" == *"C♦SE-MANAGEMENT"* ]]; }
eventually screen_line_has_pointer || fail "no diamond pointer over the bar"
send_keys Right
wait_for_text "Print To Screen"
send_keys Right Right Right
wait_for_text "Quit *BLOTBOOK*"
send_keys Enter
wait_for_text "Be Careful Out There"
status=$(wait_for_exit)
[[ "$status" == 0 ]] || fail "exit status $status, not 0"
screen_shows "Leaving  *BLOTBOOK*" || fail "the leaving screen is gone"
echo "passed"
