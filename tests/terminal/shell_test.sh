#!/bin/bash
# Shell To DOS on a real terminal: the shell gets the normal screen with the mouse reports
# off, a Ctrl-C typed to it does not end BLOTBOOK, and leaving it brings the menu back.
# Usage: shell_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

mouse_flags() { terminal_tmux display-message -p '#{mouse_any_flag}#{mouse_sgr_flag}'; }

write_settings
program_environment=(SHELL=/bin/sh "PS1=shell-prompt> ")
start "$1"
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
[[ "$(mouse_flags)" == 11 ]] || fail "the mouse reports are not on at the menu"
send_keys U
wait_for_text "Shell To DOS"
send_keys S
wait_for_text "shell-prompt>"
[[ "$(alternate_screen)" == 0 ]] || fail "the shell is not on the normal screen"
[[ "$(mouse_flags)" == 00 ]] || fail "the mouse reports are still on in the shell"
send_keys C-c
send_text "echo shell-was-here"
send_keys Enter
wait_for_text "shell-was-here"
send_text "exit"
send_keys Enter
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
[[ "$(alternate_screen)" == 1 ]] || fail "the menu is not back on the program's screen"
[[ "$(mouse_flags)" == 11 ]] || fail "the mouse reports are not back on"
program_ended && fail "the program ended during the shell"
send_keys E
wait_for_text "Quit"
send_keys Q
status=$(wait_for_exit)
[[ "$status" == 0 ]] || fail "exit status $status, not 0"
echo "passed"
