#!/bin/bash
# A listing sent to BLOTBOOK_PRINTER='|lp' with no print server to take it ends in the
# fatal error stop, and the program's last line gives lp's own reason after the device
# error. Skips (77) where lp is not installed.
# Usage: printer_command_reason_test.sh BLOTBOOK
command -v lp >/dev/null 2>&1 || { echo "lp (cups-client) is not installed: skipped"; exit 77; }
source "$(dirname "$0")/lib.sh"

no_server="$terminal_test_work/no-cups.sock"
reason=$(echo | CUPS_SERVER="$no_server" lp 2>&1 >/dev/null | tail -n 1)
[[ -n "$reason" ]] || { echo "lp printed nothing without a server: skipped"; exit 77; }

write_settings
printf 'Y    %-15.15s%-30.30s%-289.289s' CR-91-1 "DEFENDANT 1" "" >"$work_directory/ARREST91.DAT"
program_environment=("BLOTBOOK_PRINTER=|lp" "CUPS_SERVER=$no_server")
start "$1"
print_records 1 1 1
status=$(wait_for_exit)
[[ "$status" == 1 ]] || fail "exit status $status, not 1"
expected="blotbook: Device I/O error: printer command \"lp\": $reason"
[[ "$(last_line_shown)" == "$expected" ]] || fail "the last line is not: $expected"
echo "passed"
