# Shared steps of the real-terminal tests on the department's store: a database of the
# test's own on the test server that BLOTBOOK_TEST_POSTGRESQL names (on its socket, as its
# owner), made by department.sql, with an officer and a supervisor who reach it as officers
# do, over TCP (BLOTBOOK_TEST_POSTGRESQL_TCP) with TLS verified in full and the password
# from PGPASSFILE, and the officer's BLOTBOOK.DEF naming it. Skips (77) without that server
# or psql. Source it from bash after lib.sh.

[[ -n "$BLOTBOOK_TEST_POSTGRESQL" && -n "$BLOTBOOK_TEST_POSTGRESQL_TCP" && -r "${PGPASSFILE:-}" ]] ||
  { echo "BLOTBOOK_TEST_POSTGRESQL, BLOTBOOK_TEST_POSTGRESQL_TCP or PGPASSFILE is unset: skipped"; exit 77; }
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
# The logins' password is the one the password file gives localhost; psql takes it from its
# environment into the statement, quoted, so it is on no command line.
for login in "$officer blotbook_officer" "$supervisor blotbook_supervisor"; do
  read -r role group <<<"$login"
  password=$(awk -F: '$1 == "localhost" { print $5; exit }' "$PGPASSFILE") \
    psql "$server" --no-psqlrc --quiet --set=ON_ERROR_STOP=1 <<<"\\getenv password password
CREATE ROLE $role LOGIN PASSWORD :'password' IN ROLE $group" || fail "no role $role"
done
tcp_uri="$BLOTBOOK_TEST_POSTGRESQL_TCP&dbname=$database"
officer_uri="$tcp_uri&user=$officer"

printf '1\r\n0\r\nSMITH\r\nJOHN\r\n%s\r\n03-15-1991\r\n' "$officer_uri" \
  > "$work_directory/BLOTBOOK.DEF"

menu="CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
