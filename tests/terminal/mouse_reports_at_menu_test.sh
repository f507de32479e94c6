#!/bin/bash
# The terminal reports the mouse only while the menu is shown: not on the title screens
# (no mouse mode is asked for before the menu), not on an operation's screen, so that the
# terminal's own text selection works there, and again back at the menu.
# Usage: mouse_reports_at_menu_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

reports_off() { [[ "$(mouse_reporting)" == "0 0 0" ]] || fail "mouse reports are on $1: $(mouse_reporting)"; }
reports_on() { [[ "$(mouse_reporting)" == *" 1" ]] || fail "mouse reports are off $1: $(mouse_reporting)"; }

write_settings
start_recorded "$1"
wait_for_text "A Law Enforcement Officer's Record Keeping Program"
reports_off "on the first title screen"
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
reports_on "at the menu"
output=$(cat -v "$pane_output")
before_menu=${output%%'^[[?1000h'*}
[[ "$before_menu" != "$output" ]] || fail "the output never asked for mouse reports"
[[ "$before_menu" == *03-15-1991* ]] || fail "mouse reports were asked for before the second title screen"
[[ "$before_menu" != *'[?100'[023]h* ]] || fail "a mouse mode was switched on before the menu"

send_keys C
wait_for_text "Add A Case"
send_keys A
wait_for_text "Enter The YEAR You Wish <####>:"
reports_off "at the year prompt"
send_text 1991
send_keys Enter
wait_for_text "You Are Looking For 1991 Is That Correct"
send_keys y
wait_for_text "To Return To The Menu Use <#> As The Case Number"
reports_off "on the add screen"
send_text "#"
send_keys Enter
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
reports_on "back at the menu"
send_keys E Q
wait_for_text "Be Careful Out There"
echo "passed"
