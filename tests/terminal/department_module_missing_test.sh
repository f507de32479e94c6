#!/bin/bash
# blotbook with a database as its data path but without the module beside it (a program
# copied alone): the start ends in the fatal stop before the titles, which names the package
# to install, and the terminal is restored.
# Usage: department_module_missing_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

mkdir -p "$work_directory/bin"
cp "$1" "$work_directory/bin/blotbook"
printf '1\r\n0\r\nSMITH\r\nJOHN\r\n%s\r\n03-15-1991\r\n' "postgresql://officer@/cases?host=/nonexistent" \
  > "$work_directory/BLOTBOOK.DEF"

start "$work_directory/bin/blotbook"
status=$(wait_for_exit)
[[ "$status" == 1 ]] || fail "the missing module did not end in the fatal stop: status $status"
[[ "$(last_line_shown)" == *libpq5* ]] || fail "the fatal stop did not name the package: $(last_line_shown)"
! screen_shows "Record Keeping Program" || fail "the titles were shown before the fatal stop"
[[ "$(alternate_screen)" == 0 ]] || fail "the terminal was left on the alternate screen"
echo "passed"
