#!/bin/bash
# A terminal resized while BLOTXFER sounds a tone (and reads nothing) shows the screen
# again as soon as it is large enough, without waiting for a key.
# Usage: blotxfer_resize_during_tone_test.sh BLOTXFER
source "$(dirname "$0")/lib.sh"

start "$1"
pass_blotxfer_openings
terminal_tmux resize-window -x 60 -y 20
wait_for_text "Please make this terminal larger:"
# Refused without its backslash: the tone sounds while the terminal grows back.
send_text 'C:'
send_keys Enter
terminal_tmux resize-window -x 80 -y 25
eventually screen_shows "ENTER THE DRIVE OF YOUR CURRENT BLOTBOOK FILE ?" ||
  fail "the screen did not come back after the resize"
echo "passed"
