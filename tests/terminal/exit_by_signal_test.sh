#!/bin/bash
# SIGTERM while the program waits: it ends with status 128 + 15, the terminal back on its
# normal screen with the mouse reports off, and the last screen still on it.
# Usage: exit_by_signal_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

write_settings
start "$1"
wait_for_text "A Law Enforcement Officer's Record Keeping Program"
kill -TERM "$(program_pid)"
status=$(wait_for_exit)
[[ "$status" == 143 ]] || fail "exit status $status, not 143"
[[ "$(alternate_screen)" == 0 ]] || fail "the terminal was left on the alternate screen"
[[ "$(terminal_tmux display-message -p '#{mouse_any_flag}#{mouse_sgr_flag}')" == 00 ]] ||
  fail "the mouse reports were left on"
screen_shows "A Law Enforcement Officer's Record Keeping Program" || fail "the last screen is gone"
echo "passed"
