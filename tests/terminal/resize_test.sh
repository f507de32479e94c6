#!/bin/bash
# A terminal made smaller than 80 x 24 shows a notice instead of a broken screen; made
# large enough again, it shows the program's screen again.
# Usage: resize_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

write_settings
start "$1"
wait_for_text "Law Enforcement Officer's Record"
terminal_tmux resize-window -x 60 -y 20
wait_for_text "Please make this terminal larger:"
screen_shows "(it is 60 x 20)" || fail "the notice does not give the size"
screen_shows "Ctrl-C quits" || fail "the notice does not say how to quit"
terminal_tmux resize-window -x 80 -y 23
wait_for_text "(it is 80 x 23)"
terminal_tmux resize-window -x 80 -y 25
eventually screen_shows "Law Enforcement Officer's Record" ||
  eventually screen_shows "CHOOSE WITH THE MOUSE" || fail "the screen did not come back"
screen_shows "Please make this terminal larger:" && fail "the notice stayed"
echo "passed"
