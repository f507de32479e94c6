#!/bin/bash
# SIGTERM while a listing goes to a printer command that never reads it and never ends:
# the program ends within a second with status 128 + 15, the terminal restored, and the
# command ended with it.
# Usage: signal_while_printing_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

write_settings
printf 'Y    %-15.15s%-30.30s%-289.289s' CR-91-1 "DEFENDANT 1" "" >"$work_directory/ARREST91.DAT"
seconds=$((100000 + RANDOM))
program_environment=("BLOTBOOK_PRINTER=|sleep $seconds")
start "$1"
print_records 1 1 1
command_running() { pgrep -fx "sleep $seconds" >/dev/null; }
command_gone() { ! command_running; }
eventually command_running || fail "the printer command never started"
status=$(ended_within_a_second_of TERM)
[[ "$status" == 143 ]] || fail "exit status $status, not 143"
eventually command_gone || fail "the printer command was left running"
echo "passed"
