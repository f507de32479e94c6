#!/bin/bash
# The fatal error stop: with no BLOTBOOK.DEF the message stays on the terminal, which is
# back on its normal screen, and the exit status says the run failed.
# Usage: exit_by_fatal_error_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

start "$1"
status=$(wait_for_exit)
[[ "$status" != 0 ]] || fail "exit status 0 after a fatal error"
[[ "$(alternate_screen)" == 0 ]] || fail "the terminal was left on the alternate screen"
screen_shows "File not found" || fail "the error message is gone"
echo "passed"
