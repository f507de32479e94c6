#!/bin/bash
# SIGTERM while BLOTXFER opens a FIFO named as the old file, which no program writes: it
# ends within a second with status 128 + 15 and the terminal restored.
# Usage: blotxfer_signal_on_fifo_test.sh BLOTXFER
source "$(dirname "$0")/lib.sh"

mkfifo "$work_directory/ARREST91.DAT"
start env "BLOTBOOK_DRIVE_C=$work_directory" "$1"
pass_blotxfer_openings
for answer in 'C:\' '' 1991 'C:\' ''; do
  send_text "$answer"
  send_keys Enter
done
wait_for_text "DO YOU WISH TO DELETE THE OLD FILE AFTER CONVERSION <Y/N> ?"
send_text n
send_keys Enter
wait_for_text "IS THIS CORRECT <Y/N>"
send_text y
# Blocked in the open when the FIFO's open waits for a writer; at a question when refused.
opening_or_asking() {
  grep -q wait_for_partner "/proc/$(program_pid)/wchan" 2>/dev/null ||
    ! screen_shows "IS THIS CORRECT <Y/N>"
}
eventually opening_or_asking || fail "the program neither opened the FIFO nor went on"
status=$(ended_within_a_second_of TERM)
[[ "$status" == 143 ]] || fail "exit status $status, not 143"
echo "passed"
