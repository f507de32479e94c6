#!/bin/bash
# A press on LISTINGS, a drag onto For Printer Output and the release there, all arriving
# in one read of the terminal, still choose the printed listing: each button change
# reaches the menu on its own.
# Usage: menu_fast_drag_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

write_settings
start "$1"
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
send_text $'\e[<0;26;1M\e[<32;26;5M\e[<0;26;5m'
wait_for_text "Enter The YEAR You Wish"
send_text "1991"
send_keys Enter
wait_for_text "You Are Looking For 1991"
send_text "y"
wait_for_text "List to Printer"
echo "passed"
