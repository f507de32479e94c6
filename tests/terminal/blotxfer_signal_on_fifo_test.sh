#!/bin/bash
# A FIFO named as the old file, which no program writes, never holds BLOTXFER: it is
# refused at once with the fatal stop, and a program that still waited in its open would
# end within a second of SIGTERM with status 128 + 15. Either way the terminal is restored.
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
# Refused, or blocked in the open while it waits for a writer.
refused_or_opening() {
  program_ended || grep -q wait_for_partner "/proc/$(program_pid)/wchan" 2>/dev/null
}
eventually refused_or_opening || fail "the program neither refused the FIFO nor opened it"
if program_ended; then
  [[ "$(cat "$terminal_test_state/status")" == 1 ]] || fail "the refusal did not end in the fatal stop"
  [[ "$(last_line_shown)" == *"Not a regular file"* ]] || fail "the refusal was not told"
  [[ "$(alternate_screen)" == 0 ]] || fail "the terminal was left on the alternate screen"
else
  status=$(ended_within_a_second_of TERM)
  [[ "$status" == 143 ]] || fail "exit status $status, not 143"
fi
echo "passed"
