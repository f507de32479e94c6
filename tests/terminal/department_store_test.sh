#!/bin/bash
# blotbook on the department's store on a real terminal: an officer adds a case and edits
# it, and a supervisor in psql sees the case as it is now and its history. Both reach the
# server as officers do, over TCP with TLS verified in full and the password from
# PGPASSFILE. Skipped (77) without the test server that BLOTBOOK_TEST_POSTGRESQL names (on
# its socket) and BLOTBOOK_TEST_POSTGRESQL_TCP (on TCP, as its owner).
# Usage: department_store_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/department_steps.sh"

start "$1"
wait_for_text "$menu"
add_first_case_of_1991
send_keys M
wait_for_text "$menu"

send_keys C
wait_for_text "Edit A Case"
send_keys E
wait_for_text "Enter the number of the entry you want to edit..."
answer 1
wait_for_text "? (Y/N)"
send_keys y
wait_for_text "Type the two digit number of the line you want to edit <##>..."
send_text 02  # two keys, no Enter
wait_for_text "Line 02: "
answer "jane doe"
wait_for_text "Do you want to edit another line ? (Y/N)"
send_keys n
wait_for_text "Press <ENTER> to edit another entry or <M> to return to the Main Menu."
send_keys M
wait_for_text "$menu"

supervisor_uri="$tcp_uri&user=$supervisor"
[[ "$(query "$supervisor_uri" "SELECT officer, year, entry, name, arrest_date_iso FROM blotbook.cases")" == \
  "$officer|1991|1|JANE DOE|1991-03-15" ]] || fail "the supervisor does not see the edited case"
[[ "$(query "$supervisor_uri" "SELECT entry, name, changed_by FROM blotbook.case_history")" == \
  "1|JANE ROE|$officer" ]] || fail "the supervisor does not see the case before the edit"

send_keys E
wait_for_text "Quit"
send_keys Q
status=$(wait_for_exit)
[[ "$status" == 0 ]] || fail "exit status $status, not 0"
echo "passed"
