#!/bin/bash
# Prints records 3 to 9 of a prepared year from blotbook on a real terminal, through
# BLOTBOOK_PRINTER='|lp -d PDF -t TITLE', and checks that the CUPS PDF printer wrote a PDF
# of three pages (records 3-4, 5-8 and 9). Skips (77) without a CUPS server that has a PDF
# queue (tools/cups-start starts one).
# Usage: cups_print_test.sh BLOTBOOK
command -v pdfinfo >/dev/null 2>&1 || { echo "pdfinfo (poppler-utils) is not installed: skipped"; exit 77; }
lpstat -p PDF >/dev/null 2>&1 || { echo "no CUPS server with a printer named PDF: skipped"; exit 77; }
source "$(dirname "$0")/lib.sh"

# cups-pdf writes the files of a job into the home of the user who printed it, named
# after the job's title: a title of this run's own tells its PDF from any other job's.
pdf_directory=${BLOTBOOK_PDF_DIRECTORY:-$HOME/PDF}
job_title="blotbook-cups-test-$$-$RANDOM"

# Ten active cases of 1991, 339 bytes each.
write_settings
for n in $(seq 10); do
  printf 'Y    %-15.15s%-30.30s%-289.289s' "CR-91-$n" "DEFENDANT $n" ""
done >"$work_directory/ARREST91.DAT"

# The tmux server, and so the program, takes the environment of this script.
export BLOTBOOK_PRINTER="|lp -d PDF -t $job_title"
start "$1"
print_records 3 9 10
wait_for_text "Press <M> to return to the Main Menu."

# CUPS converts the job in the background; the PDF is whole once pdfinfo can read it.
new_pdf_readable() {
  new_pdf=$(ls "$pdf_directory" 2>/dev/null | grep -F "$job_title" | grep '\.pdf$' | head -n 1)
  [ -n "$new_pdf" ] && pdfinfo "$pdf_directory/$new_pdf" >/dev/null 2>&1
}
eventually new_pdf_readable || eventually new_pdf_readable || fail "no PDF of $job_title in $pdf_directory"

pages=$(pdfinfo "$pdf_directory/$new_pdf" | awk '/^Pages:/ { print $2 }')
[ "$pages" = 3 ] || fail "$new_pdf has $pages pages instead of 3"
rm -f "$pdf_directory/$new_pdf"
send_text M
wait_for_text "CASE-MANAGEMENT"
echo "passed"
