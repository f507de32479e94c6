#!/bin/bash
# With IM on the command line the same mouse click on CASE-MANAGEMENT does nothing: the
# next key, L, opens LISTINGS with no CASE-MANAGEMENT menu ever shown; E and Q then quit.
# The terminal is not asked for mouse reports at the menu, so its own text selection works;
# nor at any moment of the run: the program's whole output switches on no mouse mode.
# Usage: menu_keyboard_only_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

write_settings
start_recorded "$1" im
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
[[ "$(mouse_reporting)" == "0 0 0" ]] || fail "mouse reports are on under IM: $(mouse_reporting)"
mouse_report 0 6 1 M
mouse_report 0 6 1 m
send_keys L
wait_for_text "Print To Screen"
screen_shows "Add A Case" && fail "the click opened a menu"
send_keys Escape Escape
send_keys E Q
wait_for_text "Be Careful Out There"
status=$(wait_for_exit)
[[ "$status" == 0 ]] || fail "exit status $status, not 0"
screen_shows "Leaving  *BLOTBOOK*" || fail "the leaving screen is gone"
output_ended() { grep -qaF $'\e[?1000l' "$pane_output"; }
eventually output_ended || fail "the recorded output has not the mouse reports off of the end"
[[ -z "$(mouse_modes_asked)" ]] || fail "mouse modes switched on under IM: $(mouse_modes_asked)"
echo "passed"
