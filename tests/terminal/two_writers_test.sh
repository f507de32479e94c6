#!/bin/bash
# Two copies of the program on one year in one directory: while the first adds a case,
# the second is told the year is in use and is back at the menu with nothing written;
# once the first has gone back to the menu, the second adds after the first's case.
# Usage: two_writers_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sessions.sh"

menu="CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
in_use="THIS YEAR'S FILE IS IN USE BY ANOTHER PROGRAM -- TRY AGAIN LATER"

# open_add NAME: Add A Case, answering the year when it is asked for.
open_add() {
  keys_to "$1" C
  wait_in "$1" "Add A Case"
  keys_to "$1" A
}

write_settings
start_session first "$work_directory" "$1"
start_session second "$work_directory" "$1"
wait_in first "$menu"
wait_in second "$menu"

open_add first
wait_in first "Enter The YEAR You Wish <####>:"
text_to first 1991
keys_to first Enter y
wait_in first "RECORD #  1"

open_add second
wait_in second "Enter The YEAR You Wish <####>:"
text_to second 1991
keys_to second Enter y
wait_in second "$in_use"
[[ "$(session_text second | sed -n 12p)" == "            $in_use"* ]] || fail "the message is not at row 12, column 13"
wait_in second "$menu"
[[ $(stat -c %s "$work_directory/ARREST91.DAT") == 0 ]] || fail "the second program wrote"

for answer in 91-0001 "first writer" "" m 1 "" "" "" "" "" "" "" "" ""; do
  text_to first "$answer"
  keys_to first Enter
done
wait_in first "Press <ENTER> to add another entry"
keys_to first M
wait_in first "$menu"

open_add second  # the year is kept: no question, the file opened at once
wait_in second "RECORD #  2"
for answer in 91-0002 "second writer" "" f 2 "" "" "" "" "" "" "" "" ""; do
  text_to second "$answer"
  keys_to second Enter
done
wait_in second "Press <ENTER> to add another entry"

[[ $(stat -c %s "$work_directory/ARREST91.DAT") == 678 ]] || fail "the file is not two records"
[[ "$(head -c 50 "$work_directory/ARREST91.DAT" | tail -c 30)" == "FIRST WRITER"* ]] ||
  fail "the first case was overwritten"
[[ "$(tail -c +$((339 + 21)) "$work_directory/ARREST91.DAT" | head -c 13)" == "SECOND WRITER" ]] ||
  fail "the second case is not record 2"
[[ $(stat -c %a "$work_directory/ARREST91.DAT") == 600 ]] || fail "the new year's file is not private"
echo "passed"
