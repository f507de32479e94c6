#!/bin/bash
# A case added on a real terminal is written to the year's file and listed back on the
# screen: the menu keys, the year prompt, the fourteen questions and the case display.
# Usage: add_and_list_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

write_settings
start "$1"
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
add_first_case_of_1991
[[ "$(screen_line 3)" == *"RECORD #  1 "*"ADD ENTRY"*"YEAR 1991"* ]] || fail "the heading is wrong"
send_keys M
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"

[[ $(stat -c %s "$work_directory/ARREST91.DAT") == 339 ]] || fail "ARREST91.DAT is not one record"
[[ $(head -c 5 "$work_directory/ARREST91.DAT" | od -An -tx1 | tr -d ' \n') == 5901002020 ]] ||
  fail "the status and record number bytes are wrong"

send_keys L
wait_for_text "Print To Screen"
send_keys S
wait_for_text "List to Screen"
answer 1
wait_for_text "Entry Number  1"
[[ "$(screen_line 7)" == "                      Name............. JANE ROE"* ]] || fail "the name row is wrong"
[[ "$(screen_line 9)" == *"Sex.............. FEMALE"* ]] || fail "the sex row is wrong"
[[ "$(screen_line 10)" == *"Race............. BLACK"* ]] || fail "the race row is wrong"
[[ "$(screen_line 19)" == *"Adjudication..... GUILTY"* ]] || fail "the adjudication row is wrong"
answer m
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
send_keys E
wait_for_text "Quit"
send_keys Q
status=$(wait_for_exit)
[[ "$status" == 0 ]] || fail "exit status $status, not 0"
echo "passed"
