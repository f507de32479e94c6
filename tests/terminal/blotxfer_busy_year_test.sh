#!/bin/bash
# BLOTXFER asks for the year again while BLOTBOOK has that year's file open: the in-use
# message on the row below the year question, nothing converted; once BLOTBOOK is back at
# its menu, the same year converts.
# Usage: blotxfer_busy_year_test.sh BLOTXFER (BLOTBOOK is found beside it)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sessions.sh"

blotbook="$(dirname "$1")/blotbook"
[[ -x "$blotbook" ]] || { echo "no blotbook beside $1: skipped"; exit 77; }
in_use="THIS YEAR'S FILE IS IN USE BY ANOTHER PROGRAM -- TRY AGAIN LATER"

write_settings
for name in "smith john" "doe jane"; do
  printf 'Y001%-15s%-30s%-8s%-25s%-25s%-40s%-8s%-40s%-40s' \
    cr-88-12 "$name" 01.02.60 "12 elm st" dallas theft 07.08.88 none pending
done >"$work_directory/ARREST91.DAT"

start_session book "$work_directory" "$blotbook"
wait_in book "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
keys_to book C
wait_in book "Add A Case"
keys_to book A
wait_in book "Enter The YEAR You Wish"
keys_to book 1991 Enter y
wait_in book "ADD ENTRY"

start_session xfer "$work_directory" env "BLOTBOOK_DRIVE_C=$work_directory" "$1"
wait_in xfer "Press <Enter> To Continue"
keys_to xfer Enter
wait_in xfer "please read the update.doc file"
keys_to xfer Enter
wait_in xfer "ENTER THE DRIVE OF YOUR CURRENT BLOTBOOK FILE ?"
text_to xfer 'C:\'
keys_to xfer Enter
wait_in xfer "ENTER THE PATH IF ANY ?"
keys_to xfer Enter
wait_in xfer "ENTER THE YEAR YOU WISH TO CONVERT ?"
text_to xfer 1991
keys_to xfer Enter
wait_in xfer "$in_use"
[[ "$(session_text xfer | sed -n 14p)" == "$in_use"* ]] || fail "the message is not on row 14"
# After its pause the message goes and the year is asked again on a clean row.
year_asked_again() {
  [[ "$(session_text xfer | sed -n 13p | sed 's/ *$//')" == "ENTER THE YEAR YOU WISH TO CONVERT ?" ]] &&
    ! session_shows xfer "$in_use"
}
eventually year_asked_again || fail "the year was not asked again on a clean row"
[[ $(stat -c %s "$work_directory/ARREST91.DAT") == 470 ]] || fail "the old file changed"

keys_to book '#' Enter  # BLOTBOOK leaves the add screen and closes the year
wait_in book "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"

text_to xfer 1991
keys_to xfer Enter
wait_in xfer "ENTER THE DRIVE FOR THE CONVERTED NEW FILE: ?"
text_to xfer 'C:\'
keys_to xfer Enter
wait_in xfer "ENTER THE PATH FOR THE CONVERTED NEW FILE: ?"
keys_to xfer Enter
wait_in xfer "DO YOU WISH TO DELETE THE OLD FILE AFTER CONVERSION <Y/N> ?"
text_to xfer n
keys_to xfer Enter
wait_in xfer "IS THIS CORRECT <Y/N>"
keys_to xfer y
wait_in xfer "ENTER YOUR SELECTION <1 or 2>:"
[[ $(stat -c %s "$work_directory/ARREST91.OLD") == 470 ]] || fail "the old file was not kept as .OLD"
[[ $(stat -c %s "$work_directory/ARREST91.DAT") == 678 ]] || fail "the converted file is not two records"
echo "passed"
