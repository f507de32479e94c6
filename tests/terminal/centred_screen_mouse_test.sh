#!/bin/bash
# On a 132 x 43 terminal the screen stands in the middle, 9 rows down and 26 columns in,
# the cells around it blank in the terminal's own colours; a click on CASE-MANAGEMENT where it is shown opens its
# menu, and a click on Add A Case chooses it.
# Usage: centred_screen_mouse_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

terminal_columns=132
terminal_rows=43
write_settings
start "$1"
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
[[ "$(screen_line 10)" == "$(printf '%26s' '')"'    CASE-MANAGEMENT    LISTINGS'* ]] ||
  fail "the menu bar is not on row 10 from column 27"
[[ -z "$(screen_line 9 | tr -d ' ')" && -z "$(screen_line 35 | tr -d ' ')" ]] ||
  fail "the rows around the screen are not blank"
# No cell around the screen is given a colour: each colour code the pane shows there puts
# back the terminal's own (39, 49, 0).
surround_colours=$(screen_colours | python3 -c '
import re, sys
for row, line in enumerate(sys.stdin.read().split("\n"), 1):
    column = 1
    for code, character in re.findall(r"\x1b\[([0-9;]*)m|(.)", line):
        if character:
            column += 1
        elif set(code.split(";")) - {"", "0", "39", "49"} and not (
                10 <= row <= 34 and 27 <= column <= 106):
            print(f"row {row}, column {column}: {code}")
')
[[ -z "$surround_colours" ]] || fail "cells around the screen have colours: $surround_colours"
mouse_report 0 1 1 M
mouse_report 0 1 1 m
mouse_report 0 31 10 M
wait_for_text "Add A Case"
mouse_report 0 31 10 m
mouse_report 0 32 12 M
mouse_report 0 32 12 m
wait_for_text "Enter The YEAR You Wish <####>:"
[[ "$(screen_line 20)" == "$(printf '%26s' '')"'                     Enter The YEAR'* ]] ||
  fail "the year prompt is not at row 11, column 22 of the centred screen"
send_keys C-c
wait_for_exit >/dev/null
echo "passed"
