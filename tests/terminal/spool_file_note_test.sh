#!/bin/bash
# With BLOTBOOK_PRINTER not set, a printed listing goes to BLOTBOOK.PRN in the current
# directory, and after Quit the program's last line says where that file is.
# Usage: spool_file_note_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

write_settings
printf 'Y    %-15.15s%-30.30s%-289.289s' CR-91-1 "DEFENDANT 1" "" >"$work_directory/ARREST91.DAT"
start "$1"
print_records 1 1 1
wait_for_text "Press <M> to return to the Main Menu."
send_text M
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
send_keys E Q
status=$(wait_for_exit)
[[ "$status" == 0 ]] || fail "exit status $status, not 0"
grep -q "DEFENDANT 1" "$work_directory/BLOTBOOK.PRN" || fail "the listing is not in BLOTBOOK.PRN"
expected="blotbook: printed listings are in $work_directory/BLOTBOOK.PRN"
[[ "$(last_line_shown)" == "$expected" ]] || fail "the last line is not: $expected"
echo "passed"
