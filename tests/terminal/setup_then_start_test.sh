#!/bin/bash
# blotbook --setup on a real terminal: its questions answered, it writes a BLOTBOOK.DEF
# with CR LF line ends, and blotbook started in that directory shows the owner's name
# and the installation date from it on its second title screen.
# Usage: setup_then_start_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

answer_question() {
  wait_for_text "$1"
  send_text "$2"
  send_keys Enter
}

start "$1" --setup
answer_question "Colour display (1) or monochrome (0) [1]:" ""
answer_question "Owner's last name:" "SMITH, JR"
answer_question "Owner's first name:" "JOHN"
answer_question "Data path, the folder of the year files (empty for this directory):" ""
answer_question "Installation date [" "03-15-1991"
status=$(wait_for_exit)
[[ "$status" == 0 ]] || fail "--setup ended with status $status"
expected=$(printf '1\r\n0\r\n"SMITH, JR"\r\nJOHN\r\n\r\n03-15-1991\r\n')
[[ "$(cat "$work_directory/BLOTBOOK.DEF")" == "$expected" ]] || fail "BLOTBOOK.DEF is not as answered"

# A server of its own for the second run: the first may still be going away.
terminal_tmux kill-server
terminal_test_socket+="-second"
rm -f "$terminal_test_state/status"
start "$1"
wait_for_text "JOHN SMITH, JR"
screen_shows "Installed On: 03-15-1991" || fail "the installation date is not shown"
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
send_keys E Q
status=$(wait_for_exit)
[[ "$status" == 0 ]] || fail "exit status $status, not 0"
echo "passed"
