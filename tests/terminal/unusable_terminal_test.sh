#!/bin/bash
# TERM=dumb (no cursor addressing) and a terminal type the system does not know are
# refused before the program draws anything, with a message that suggests a terminal
# type that works, instead of a blank screen and a program running blind.
# Usage: unusable_terminal_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

write_settings
for type in dumb blotbook-no-such-terminal; do
  terminal_tmux kill-server >/dev/null 2>&1
  terminal_test_socket+="-$type"
  rm -f "$terminal_test_state/status"
  program_environment=("TERM=$type")
  start "$1"
  status=$(wait_for_exit)
  [[ "$status" == 70 ]] || fail "TERM=$type: exit status $status, not 70"
  line=$(last_line_shown)
  [[ "$line" == "blotbook: cannot use the terminal type $type"*"(try TERM=xterm-256color)" ]] ||
    fail "TERM=$type: the message is: $line"
done
echo "passed"
