#!/bin/bash
# blotbook with a database as its data path but without the module beside it (a program
# copied alone): the first year opened ends in the fatal stop, which names the package to
# install, and the terminal is restored.
# Usage: department_module_missing_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

mkdir -p "$work_directory/bin"
cp "$1" "$work_directory/bin/blotbook"
printf '1\r\n0\r\nSMITH\r\nJOHN\r\n%s\r\n03-15-1991\r\n' "postgresql://officer@/cases?host=/nonexistent" \
  > "$work_directory/BLOTBOOK.DEF"

menu="CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
start "$work_directory/bin/blotbook"
wait_for_text "$menu"
send_keys C
wait_for_text "Add A Case"
send_keys A
wait_for_text "Enter The YEAR You Wish <####>:"
send_text 1991
send_keys Enter
wait_for_text "You Are Looking For 1991 Is That Correct"
send_keys y
wait_for_exit >/dev/null
[[ "$(cat "$terminal_test_state/status")" == 1 ]] || fail "the missing module did not end in the fatal stop"
[[ "$(last_line_shown)" == *libpq5* ]] || fail "the fatal stop did not name the package: $(last_line_shown)"
[[ "$(alternate_screen)" == 0 ]] || fail "the terminal was left on the alternate screen"
echo "passed"
