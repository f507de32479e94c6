# Shared steps of the real-terminal tests on the department's store: a database of the
# test's own on the test server that BLOTBOOK_TEST_POSTGRESQL names, made by department.sql,
# with an officer and a supervisor, and the officer's BLOTBOOK.DEF naming it. Skips (77)
# without that server or psql. Source it from bash after lib.sh.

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

# Steps a test adds to its end, run before the department is removed.
department_cleanup_steps=()
remove_department() {
  local step
  for step in "${department_cleanup_steps[@]}"; do eval "$step"; done
  query "$server" "DROP DATABASE IF EXISTS $database WITH (FORCE)" >/dev/null 2>&1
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
