#!/bin/bash
# On an 80 x 24 terminal, the most common default, the program runs instead of asking
# for a larger terminal: it shows rows 1 to 24 with the menu bar, and a case added there
# reaches the year's file.
# Usage: small_terminal_add_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

terminal_rows=24
write_settings
start "$1"
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
screen_shows "Please make this terminal larger" && fail "80 x 24 was refused"
[[ "$(screen_line 1)" == *"CASE-MANAGEMENT    LISTINGS"* ]] || fail "the menu bar is not on the top row"
[[ "$(screen_line 24)" == *"CHOOSE WITH THE MOUSE"* ]] || fail "the hint is not on the last row"
send_keys C A
wait_for_text "Enter The YEAR You Wish <####>:"
send_text 2026
send_keys Enter
wait_for_text "You Are Looking For 2026 Is That Correct"
send_keys y
wait_for_text "ADD ENTRY"
for text in 26-0001 "jane roe" 01.02.61 f 2 "" "" "" "" theft 01.05.26 "" "" ""; do
  send_text "$text"
  send_keys Enter
done
wait_for_text "Press <ENTER> to add another entry or <M> to return to the Main Menu."
send_keys M
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
[[ $(stat -c %s "$work_directory/ARREST26.DAT") == 339 ]] || fail "ARREST26.DAT is not one record"
grep -q "JANE ROE" "$work_directory/ARREST26.DAT" || fail "the name is not in the file"
send_keys E Q
status=$(wait_for_exit)
[[ "$status" == 0 ]] || fail "exit status $status, not 0"
echo "passed"
