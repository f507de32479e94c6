#!/bin/bash
# blotexport into the department's store while an administrator's LOCK TABLE holds the
# table: after a second its standard error, a terminal, says it waits, and SIGTERM ends it
# within a second, by the signal, its statement cancelled on the server. Skipped (77)
# without the test server. Usage: blotexport_lock_wait_test.sh BLOTBOOK (blotexport is beside
# it, the demo data writer in the build's demo_data/).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/department_steps.sh"

programs=$(dirname "$1")
(cd "$work_directory" && "$programs/../demo_data/blotbook-demo-data" ARREST91.DAT) || fail "no year file"

# The administrator's lock, held until the test ends.
psql "$owner_uri" --no-psqlrc --quiet \
  --command "BEGIN" --command "LOCK TABLE blotbook.cases IN ACCESS EXCLUSIVE MODE" \
  --command "SELECT pg_sleep(60)" >/dev/null 2>&1 &
locker=$!
department_cleanup_steps+=('kill "$locker" 2>/dev/null; wait "$locker" 2>/dev/null')
lock_held() { [[ "$(query "$server" "SELECT count(*) FROM pg_locks l JOIN pg_database d ON d.oid = l.database WHERE d.datname = '$database' AND l.mode = 'AccessExclusiveLock' AND l.granted")" == 1 ]]; }
eventually lock_held || fail "the administrator's lock was not taken"

exporting() { query "$server" "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'blotexport' AND datname = '$database'"; }
start "$programs/blotexport" --format postgresql --output "$officer_uri" ARREST91.DAT
wait_for_text "blotexport: waiting for the database (Ctrl-C ends the export)"
status=$(ended_within_a_second_of TERM)
[[ "$status" == 143 ]] || fail "exit status $status, not 143"
# Cancelled, the server's side of it ends now, long before its lock_timeout of 5 s.
for ((tries = 0; tries < 20; ++tries)); do
  [[ "$(exporting)" == 0 ]] && break
  sleep 0.05
done
[[ "$(exporting)" == 0 ]] || fail "blotexport's statement still waits on the server"
echo "passed"
