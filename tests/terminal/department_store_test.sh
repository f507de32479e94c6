#!/bin/bash
# blotbook on the department's store on a real terminal: an officer adds a case and edits
# it, and a supervisor in psql sees the case as it is now and its history. Skipped (77)
# without the test server that BLOTBOOK_TEST_POSTGRESQL names.
# Usage: department_store_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

[[ -n "$BLOTBOOK_TEST_POSTGRESQL" ]] || { echo "BLOTBOOK_TEST_POSTGRESQL is unset: skipped"; exit 77; }
command -v psql >/dev/null 2>&1 || { echo "psql is not installed: skipped"; exit 77; }

server=$BLOTBOOK_TEST_POSTGRESQL
[[ "$server" == *\?* ]] && separator="&" || separator="?"
# Roles are the whole server's: this test's own names.
database="blotbook_terminal_test_$$"
officer="terminal_officer_$$"
supervisor="terminal_supervisor_$$"
owner_uri="$server${separator}dbname=$database"

query() { psql "$1" --no-psqlrc --quiet --no-align --tuples-only --set=ON_ERROR_STOP=1 --command "$2"; }

remove_department() {
  query "$server" "DROP DATABASE IF EXISTS $database" >/dev/null 2>&1
  query "$server" "DROP ROLE IF EXISTS $officer" >/dev/null 2>&1
  query "$server" "DROP ROLE IF EXISTS $supervisor" >/dev/null 2>&1
  terminal_test_cleanup
}
trap remove_department EXIT

query "$server" "CREATE DATABASE $database" || fail "the database was not created"
psql "$owner_uri" --no-psqlrc --quiet --set=ON_ERROR_STOP=1 \
  --file "$terminal_test_here/../../department/department.sql" || fail "department.sql failed"
query "$server" "CREATE ROLE $officer LOGIN IN ROLE blotbook_officer" || fail "no officer role"
query "$server" "CREATE ROLE $supervisor LOGIN IN ROLE blotbook_supervisor" || fail "no supervisor role"

printf '1\r\n0\r\nSMITH\r\nJOHN\r\n%s\r\n03-15-1991\r\n' "$owner_uri&user=$officer" \
  > "$work_directory/BLOTBOOK.DEF"

menu="CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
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

supervisor_uri="$owner_uri&user=$supervisor"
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
