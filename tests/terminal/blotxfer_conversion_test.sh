#!/bin/bash
# BLOTXFER end to end: banner, title screens, the questions, the conversion and its
# RENAMEIT.BAT, the selection menu and the closing banner; the old file is kept as
# ARREST91.OLD and the converted one is ARREST91.DAT. Exit status 0.
# Usage: blotxfer_conversion_test.sh BLOTXFER
source "$(dirname "$0")/lib.sh"

# row_is N TEXT: whether row N shows TEXT and blanks after it.
row_is() { [[ "$(screen_line "$1" | sed 's/ *$//')" == "$2" ]]; }

data="$work_directory/police"
mkdir -p "$data"
# Two old 235-byte records.
for name in "smith john" "doe jane"; do
  printf 'Y001%-15s%-30s%-8s%-25s%-25s%-40s%-8s%-40s%-40s' \
    cr-88-12 "$name" 01.02.60 "12 elm st" dallas theft 07.08.88 none pending
done > "$data/ARREST91.DAT"
[[ $(stat -c %s "$data/ARREST91.DAT") == 470 ]] || fail "the old file is not 470 bytes"

start env "BLOTBOOK_DRIVE_C=$work_directory" "$1"
wait_for_text "╔═══╗"
wait_for_text "FILE CONVERSION UTILITY"
pass_blotxfer_openings
send_text 'C:'
wait_for_text "? C:"
send_keys Enter
# Refused without its backslash: the answer goes and the drive is asked again.
eventually row_is 11 "ENTER THE DRIVE OF YOUR CURRENT BLOTBOOK FILE ?" ||
  fail "the old drive C: without a backslash was not refused"
send_text 'C:\'
send_keys Enter
wait_for_text "ENTER THE PATH IF ANY ?"
send_text 'police\'
send_keys Enter
wait_for_text "ENTER THE YEAR YOU WISH TO CONVERT ?"
send_text 1991
send_keys Enter
wait_for_text "ENTER THE DRIVE FOR THE CONVERTED NEW FILE: ?"
send_text 'C:\'
send_keys Enter
wait_for_text "ENTER THE PATH FOR THE CONVERTED NEW FILE: ?"
send_text 'police\'
send_keys Enter
wait_for_text "DO YOU WISH TO DELETE THE OLD FILE AFTER CONVERSION <Y/N> ?"
send_text n
send_keys Enter
wait_for_text "YOU WILL BE CONVERTING C:\\POLICE\\ARREST91.DAT"
wait_for_text "IS THIS CORRECT <Y/N>"
send_text y
wait_for_text "1. To Convert Another File"

[[ $(stat -c %s "$data/ARREST91.OLD" 2>/dev/null) == 470 ]] || fail "no 470-byte ARREST91.OLD"
[[ $(stat -c %s "$data/ARREST91.DAT" 2>/dev/null) == 678 ]] || fail "no 678-byte ARREST91.DAT"
head -c 30 "$data/ARREST91.DAT" | grep -q "SMITH JOHN" || fail "the converted name is not upper-cased"
[[ -e "$work_directory/RENAMEIT.BAT" ]] && fail "RENAMEIT.BAT was left behind"

send_text 2
send_keys Enter
wait_for_text "▒▒"
status=$(wait_for_exit)
[[ "$status" == 0 ]] || fail "exit status $status, not 0"
[[ "$(alternate_screen)" == 0 ]] || fail "the terminal was left on the alternate screen"
screen_shows "▀▀▀▀" || fail "the closing banner is gone"
echo "passed"
