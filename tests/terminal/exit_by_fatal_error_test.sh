#!/bin/bash
# The fatal error stop: with no BLOTBOOK.DEF the terminal is back on its normal screen,
# the last screen stands on it without its blank rows below, and the message's own line,
# naming the file, where it was looked for and how to make one, is the last line shown.
# The exit status says the run failed.
# Usage: exit_by_fatal_error_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

start "$1"
status=$(wait_for_exit)
[[ "$status" == 1 ]] || fail "exit status $status after a fatal error, not 1"
[[ "$(alternate_screen)" == 0 ]] || fail "the terminal was left on the alternate screen"
screen_shows "File not found" || fail "the message of the last screen is gone"
expected="blotbook: File not found: BLOTBOOK.DEF in $work_directory (blotbook --setup writes one)"
[[ "$(last_line_shown)" == "$expected" ]] || fail "the last line is not: $expected"
echo "passed"
