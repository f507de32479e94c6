#!/bin/bash
# What the program asks of the terminal while it runs, and gives back at its end: the
# window title BLOTBOOK, mouse reports of every motion so that the pointer follows the
# mouse with no button held, as it did on the PC; after Quit the title and the mouse
# are the terminal's own again.
# Usage: terminal_habits_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

write_settings
start "$1"
shell_title=$(pane_title)
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
[[ "$(pane_title)" == BLOTBOOK ]] || fail "the window title is '$(pane_title)', not BLOTBOOK"
[[ "$(mouse_reporting)" == *" 1" ]] || fail "no any-motion mouse reports: $(mouse_reporting)"
# A motion report with no button down (code 35) moves the diamond pointer.
mouse_report 35 20 6 M
pointer_moved() { [[ "$(screen_line 6)" == "$(printf '%19s' '')♦"* ]]; }
eventually pointer_moved || fail "the pointer did not follow the mouse to row 6, column 20"
send_keys E Q
status=$(wait_for_exit)
[[ "$status" == 0 ]] || fail "exit status $status, not 0"
[[ "$(mouse_reporting)" == "0 0 0" ]] || fail "mouse reports stayed on: $(mouse_reporting)"
[[ "$(pane_title)" != BLOTBOOK ]] || fail "the window title was not put back"
echo "passed"
