#!/bin/bash
# The README's first day of a department's administrator, run as it is written on the test
# server: the blocks after each "<!-- department step: NAME -->" line, with the test
# server's host, port and authority, department.sql of this tree and this run's own names
# put in. The server's settings and access lines are checked against the test server's own;
# the owning role is made as the server's superuser (postgres in the README); then the
# administrator, the officer and the supervisor each run their steps from a home of their
# own, over TCP with TLS verified in full and their passwords from their own ~/.pgpass. The
# officer loads a year with blotexport and adds a case with blotbook; the supervisor's
# queries run; the backup is restored into another database. Skipped (77) without the test
# server. Usage: department_readme_test.sh BLOTBOOK (blotexport is beside it, the demo data
# writer in the build's demo_data/).
source "$(dirname "$0")/lib.sh"

[[ -n "$BLOTBOOK_TEST_POSTGRESQL" && -n "$BLOTBOOK_TEST_POSTGRESQL_TCP" ]] ||
  { echo "BLOTBOOK_TEST_POSTGRESQL or BLOTBOOK_TEST_POSTGRESQL_TCP is unset: skipped"; exit 77; }
for tool in psql pg_dump pg_dumpall pg_restore createdb setsid openssl; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
done

readme="$terminal_test_here/../../README.md"
department_sql=$(cd "$terminal_test_here/../../department" && pwd)/department.sql
programs=$(cd "$(dirname "$1")" && pwd)
# The programs as installed side by side, the demo data writer among them.
export PATH="$programs:$(cd "$programs/../demo_data" && pwd):$PATH"
# The superuser on the socket stands in for postgres; every other login uses only what
# the README gives it.
export readme_server=$BLOTBOOK_TEST_POSTGRESQL
unset PGPASSFILE
tcp=$BLOTBOOK_TEST_POSTGRESQL_TCP
port=$(sed -E 's|^[^/]*//[^@]*@localhost:([0-9]+)/.*$|\1|' <<<"$tcp")
authority=$(sed -E 's|.*sslrootcert=([^&]*).*|\1|' <<<"$tcp")
server_data="$(dirname "$authority")/data"
[[ "$port" =~ ^[0-9]+$ && -r "$authority" && -r "$server_data/pg_hba.conf" ]] ||
  { echo "not a server of tools/postgresql-start: $tcp"; exit 1; }

# Roles are the whole server's: this run's own names.
database="readme_cases_$$"
administrator="readme_admin_$$"
officer="readme_officer_$$"
supervisor="readme_sergeant_$$"
password=$(openssl rand -hex 16)
answers="$terminal_test_work/answers"
printf '%s\n%s\n' "$password" "$password" >"$answers"

superuser() { psql "$readme_server" --no-psqlrc --quiet --no-align --tuples-only --command "$1"; }
remove_department() {
  terminal_tmux kill-server >/dev/null 2>&1
  local name
  for name in "$database" "${database}_restored"; do
    superuser "DROP DATABASE IF EXISTS $name WITH (FORCE)" >/dev/null 2>&1
  done
  for name in "$officer" "$supervisor" "$administrator"; do
    superuser "DROP ROLE IF EXISTS $name" >/dev/null 2>&1
  done
  terminal_test_cleanup
}
trap remove_department EXIT

# The lines of the block after the step's marker.
step() {
  awk -v marker="<!-- department step: $1 -->" '
    $0 == marker { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }' "$readme"
}
# The text with this run's names in the README's place; the database is DATABASE. A
# \password is answered on standard input, psql having no terminal to ask on.
ours() {
  local name=$1
  sed -E -e 's#sudo -u postgres (psql|pg_dumpall)#\1 --dbname="$readme_server"#' \
    -e "s#/usr/share/blotbook/department.sql#$department_sql#g" \
    -e "s#/usr/local/share/ca-certificates/department-ca.crt#$authority#g" \
    -e "s#db\.example\.org#localhost#g" -e "s#5432#$port#g" \
    -e "s#blotadmin#$administrator#g" -e "s#officer1#$officer#g" -e "s#sergeant1#$supervisor#g" \
    -e "s#PASSWORD#$password#g" \
    -e "s#(^|[^.[:alnum:]_])cases([^[:alnum:]_-]|$)#\1$name\2#g" \
    -e "s#^(.*\\\\password.*)\$#setsid --wait \1 <'$answers'#"
}
# run_as HOME DATABASE STEP...: the steps as one script from that home, in the work directory.
run_as() {
  local home=$1 name=$2
  shift 2
  mkdir -p "$home"
  local script="shopt -s nullglob"$'\n'
  local block
  for block in "$@"; do script+=$(step "$block" | ours "$name")$'\n'; done
  (cd "$work_directory" && HOME="$home" bash -euo pipefail -c "$script") ||
    fail "the README's steps failed: $*"
}

# The server's side: the settings and access lines the README gives are the test server's.
while IFS= read -r line; do
  [[ -z "$line" ]] && continue
  name=${line%% =*}
  grep -q "^$name = " "$server_data/postgresql.conf" || fail "the test server has no $name"
  case "$name" in
    ssl | password_encryption)
      grep -qx "$line" "$server_data/postgresql.conf" || fail "the test server's $name differs" ;;
  esac
done < <(step "server settings")
[[ -n "$(step "server settings")" ]] || fail "the README gives no server settings"
for hba in <(step "server access") "$server_data/pg_hba.conf"; do
  awk '$1 != "local" && ($1 != "hostssl" || $NF != "scram-sha-256") { bad = 1 } END { exit bad }' \
    "$hba" || fail "an access line over TCP is not hostssl with scram-sha-256"
done

homes="$terminal_test_work/homes"
run_as "$homes/postgres" "$database" "as postgres"
run_as "$homes/administrator" "$database" "administrator's environment" administrator
run_as "$homes/officer" "$database" officer
# The supervisor's machine is the officer's, with his name.
step officer | sed "s/officer1/sergeant1/g" >"$terminal_test_work/supervisor_machine"
(export HOME="$homes/supervisor" && mkdir -p "$HOME" && cd "$work_directory" &&
  bash -euo pipefail -c "$(ours "$database" <"$terminal_test_work/supervisor_machine")") ||
  fail "the supervisor's machine was not set up"

# At mode 0644 the password file is ignored, as the README says.
officer_uri="postgresql://$officer@localhost:$port/$database?sslmode=verify-full"
chmod 0644 "$homes/officer/.pgpass"
refused=$(HOME="$homes/officer" psql "$officer_uri" --no-psqlrc --command 'SELECT 1' </dev/null 2>&1)
[[ "$refused" == *"has group or world access"* && "$refused" == *"fe_sendauth: no password supplied"* ]] ||
  fail "a password file of mode 0644 gave: $refused"
chmod 0600 "$homes/officer/.pgpass"

# Old years, as the officer.
(cd "$work_directory" && blotbook-demo-data ARREST91.DAT) || fail "no year file"
run_as "$homes/officer" "$database" "old years"
as_officer() {
  HOME="$homes/officer" psql "$officer_uri" --no-psqlrc --quiet --no-align --tuples-only --command "$1"
}
loaded=$(as_officer "SELECT count(*) FROM blotbook.cases WHERE year = 1991")
[[ "$loaded" -gt 0 ]] || fail "blotexport loaded nothing"

# blotbook on the BLOTBOOK.DEF the README gives, from the officer's home: one case added.
step "officer's BLOTBOOK.DEF" | ours "$database" | sed 's/$/\r/' >"$work_directory/BLOTBOOK.DEF"
program_environment+=("HOME=$homes/officer")
menu="CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
start "$programs/$(basename "$1")"
wait_for_text "$menu"
add_first_case_of_1991
send_keys M
wait_for_text "$menu"
send_keys E
wait_for_text "Quit"
send_keys Q
status=$(wait_for_exit)
[[ "$status" == 0 ]] || fail "blotbook's exit status $status, not 0"

# The supervisor's queries, on the URI the README gives him.
supervisor_uri=$(grep -o "psql 'postgresql://sergeant1[^']*'" "$readme" | head -n 1 | ours "$database")
[[ -n "$supervisor_uri" ]] || fail "the README gives the supervisor no URI"
[[ "$supervisor_uri" == *sslmode=verify-full* ]] || fail "the supervisor's URI verifies nothing"
step supervisor | ours "$database" >"$terminal_test_work/supervisor.sql"
seen=$(cd "$work_directory" && HOME="$homes/supervisor" \
  bash -c "${supervisor_uri/#psql/psql --no-psqlrc --no-align --tuples-only --set=ON_ERROR_STOP=1} --file='$terminal_test_work/supervisor.sql'") ||
  fail "the supervisor's queries failed: $seen"
as_supervisor() {
  HOME="$homes/supervisor" psql "postgresql://$supervisor@localhost:$port/$1?sslmode=verify-full" \
    --no-psqlrc --quiet --no-align --tuples-only --command "$2"
}
[[ "$(as_supervisor "$database" "SELECT count(*), max(name) FILTER (WHERE entry = $((loaded + 1))) FROM blotbook.cases WHERE officer = '$officer'")" == \
  "$((loaded + 1))|JANE ROE" ]] || fail "the supervisor does not see the loaded year and the added case"

# The night's backup, restored into another database and the names bound again.
run_as "$homes/administrator" "$database" "administrator's environment" backup
run_as "$homes/administrator" "${database}_restored" "administrator's environment" restore
[[ "$(psql "$readme_server&dbname=${database}_restored" --no-psqlrc --quiet --no-align --tuples-only \
  --command "SELECT count(*) FROM blotbook.cases WHERE officer = '$officer'")" == "$((loaded + 1))" ]] ||
  fail "the restored database does not hold the officer's cases"
echo "passed"
