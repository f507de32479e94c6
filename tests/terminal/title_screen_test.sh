#!/bin/bash
# The first title screen on a real terminal: code page 437 glyphs drawn as their Unicode
# characters, black on cyan.
# Usage: title_screen_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

write_settings
start "$1"
wait_for_text "A Law Enforcement Officer's Record Keeping Program"

line1=$(screen_line 1)
[[ "$line1" == " $(printf '▄%.0s' {1..78}) " ]] || fail "row 1 is not a row of lower half blocks"
line2=$(screen_line 2)
[[ "$line2" == " $(printf '╔╗%.0s' {1..39}) " ]] || fail "row 2 is not the row of corners"
[[ "$(screen_line 3)" == *"╚╝╚╝"* ]] || fail "row 3 has no bottom corners"
[[ "$(screen_line 4)" == " $(printf '▀%.0s' {1..78}) " ]] || fail "row 4 is not upper half blocks"
block_letters=$(screen_text | sed -n '6,11p')
for glyph in ▒ █ ▄ ▀; do
  [[ "$block_letters" == *"$glyph"* ]] || fail "the block letters have no $glyph"
done
[[ "$(screen_line 16)" == "                A Law Enforcement Officer's Record Keeping Program"* ]] ||
  fail "row 16 does not start its text in column 17"

# Black (30) on cyan (46), as tmux writes the colours of a cell.
colour_line1=$(screen_colours | sed -n 1p)
[[ "$colour_line1" == *$'\e[30m\e[46m'* || "$colour_line1" == *$'\e[30;46m'* ]] ||
  fail "row 1 is not black on cyan: $(printf '%q' "$colour_line1")"
echo "passed"
