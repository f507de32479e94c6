#!/bin/bash
# blotbook on the department's store with the officer's password file readable by others:
# libpq passes over it, with a warning on standard error that the screen hides, and the
# server asks for a password. The fatal stop of the first operation keeps libpq's words and
# names the file on a line of its own below them, on the last screen and in the lines left
# on the terminal. Skipped (77) without the test server.
# Usage: department_password_file_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/department_steps.sh"

loose="$work_directory/pgpass"
cp "$PGPASSFILE" "$loose"
chmod 0644 "$loose"
program_environment=("PGPASSFILE=$loose")
note="blotbook: the password file $loose is ignored: others than its owner may use it (chmod 0600 $loose)"

start "$1"
wait_for_text "$menu"
open_1991_to_add
status=$(wait_for_exit)
[[ "$status" == 1 ]] || fail "exit status $status, not 1"
screen_shows "Device I/O error" || fail "the fatal stop's message is gone"
[[ "$(last_line_shown)" == "$note" ]] || fail "the last line is not: $note"
lines=$(terminal_tmux capture-pane -p -J | grep -v '^ *$' | tail -n 2)
[[ "$(head -n 1 <<<"$lines")" == "blotbook: Device I/O error: PostgreSQL: "*"no password supplied" ]] ||
  fail "the line before the note is not libpq's reason: $lines"
echo "passed"
