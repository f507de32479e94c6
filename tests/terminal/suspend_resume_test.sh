#!/bin/bash
# Ctrl-Z in the program stops it as a job of the user's shell: the terminal is back on
# the shell's normal screen, without mouse reports and with its own title; fg gives the
# same screen back, redrawn whole, and the program goes on taking keys. Stopped by SIGTSTP
# from outside and continued, it sleeps again while it waits.
# Usage: suspend_resume_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

write_settings
terminal_tmux new-session -d -x 80 -y 25 -c "$work_directory" \
  "env TERM=$pane_terminal PS1='shell$ ' bash --norc --noprofile -i" ||
  { echo "tmux could not start a session"; exit 1; }
wait_for_text 'shell$'
shell_title=$(pane_title)
send_text "'$1'"
send_keys Enter
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
send_keys C
wait_for_text "Add A Case"
before=$(screen_colours)
[[ "$(pane_title)" == BLOTBOOK ]] || fail "the window title is not BLOTBOOK"

send_keys C-z
wait_for_text "Stopped"
[[ "$(alternate_screen)" == 0 ]] || fail "the stopped program left the alternate screen on"
[[ "$(mouse_reporting)" == "0 0 0" ]] || fail "mouse reports stayed on: $(mouse_reporting)"
[[ "$(pane_title)" == "$shell_title" ]] || fail "the title is not the shell's again"

send_text fg
send_keys Enter
wait_for_text "Add A Case"
same_screen() { [[ "$(screen_colours)" == "$before" ]]; }
eventually same_screen || fail "the screen after fg is not the one before Ctrl-Z"
[[ "$(mouse_reporting)" == *" 1" ]] || fail "mouse reports are not back: $(mouse_reporting)"

program=$(ps --ppid "$(terminal_tmux display-message -p '#{pane_pid}')" -o pid= | tr -d ' ')
kill -TSTP "$program"
wait_for_text "Stopped"
send_text fg
send_keys Enter
wait_for_text "Add A Case"
eventually same_screen || fail "the screen after the second fg is not the one before"
# Its processor time, user and system, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$program/stat"; }
before_second=$(ticks)
sleep 1
(($(ticks) - before_second < $(getconf CLK_TCK) / 10)) ||
  fail "the program did not sleep while it waited after SIGTSTP and fg"
send_keys Escape Escape E Q
wait_for_text "Leaving  *BLOTBOOK*"
wait_for_text 'shell$'
echo "passed"
