# Shared steps of the real-terminal tests: a program run inside a private tmux server at
# 80 x 25, keys and mouse reports sent to it, its screen captured. Source it from bash.
# Every wait polls with a bound; nothing sleeps for a fixed time to let things happen.

command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }

terminal_test_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
terminal_test_socket="blotbook-test-$$-$RANDOM"
terminal_test_work=$(mktemp -d "${TMPDIR:-/tmp}/blotbook-terminal-XXXXXX")
terminal_test_state="$terminal_test_work/.state"
mkdir -p "$terminal_test_state"
# The directory the program runs in.
work_directory="$terminal_test_work/run"
mkdir -p "$work_directory"

# The terminal type inside the pane: tmux's own when this system describes it.
if infocmp tmux-256color >/dev/null 2>&1; then pane_terminal=tmux-256color; else pane_terminal=screen; fi

terminal_tmux() { tmux -L "$terminal_test_socket" -f /dev/null "$@"; }

terminal_test_cleanup() {
  terminal_tmux kill-server >/dev/null 2>&1
  rm -rf "$terminal_test_work"
}
trap terminal_test_cleanup EXIT

fail() {
  echo "FAILED: $*"
  echo "--- screen:"
  screen_text
  exit 1
}

# Settings NAME=VALUE given to the program besides TERM. Its tones ring the terminal
# bell unless a test says otherwise, so that no test sounds on the desktop's speakers.
program_environment=()

# The pane's size, columns and rows; set before start.
terminal_columns=80
terminal_rows=25

# The pane's command that runs PROGRAM [ARGUMENT...] through pane.sh.
pane_command() {
  local command="env TERM=$pane_terminal BLOTBOOK_SOUND=bell TERMINAL_TEST_STATE='$terminal_test_state'"
  local setting
  for setting in "${program_environment[@]}"; do command+=" '$setting'"; done
  command+=" '$terminal_test_here/pane.sh'"
  local word
  for word in "$@"; do command+=" '$word'"; done
  printf '%s' "$command"
}

# start PROGRAM [ARGUMENT...]: runs it in a new pane of that size, in $work_directory.
start() {
  terminal_tmux new-session -d -x "$terminal_columns" -y "$terminal_rows" -c "$work_directory" \
    "$(pane_command "$@")" || { echo "tmux could not start a session"; exit 1; }
}

# start_recorded PROGRAM [ARGUMENT...]: as start, with every byte the program writes to the
# terminal, from its first, kept in $pane_output (the pane is piped before it runs).
pane_output="$terminal_test_work/pane-output"
start_recorded() {
  terminal_tmux new-session -d -x "$terminal_columns" -y "$terminal_rows" -c "$work_directory" \
    "sleep 600" || { echo "tmux could not start a session"; exit 1; }
  terminal_tmux pipe-pane "cat > '$pane_output'"
  terminal_tmux respawn-pane -k -c "$work_directory" "$(pane_command "$@")"
}
# The mouse modes the program asked for in its output so far: 1000, 1002, 1003.
mouse_modes_asked() { grep -aoE $'\e\\[\\?100[023]h' "$pane_output" | sort -u | tr -dc '0-9\n'; }

# The pane's text, one line a row; screen_colours: with its colours as escape codes.
screen_text() { terminal_tmux capture-pane -p -N 2>/dev/null; }
screen_colours() { terminal_tmux capture-pane -p -e -N 2>/dev/null; }
# The last line of the pane that is not blank, a line that wrapped joined again.
last_line_shown() { terminal_tmux capture-pane -p -J 2>/dev/null | grep -v '^ *$' | tail -n 1 | sed 's/ *$//'; }
# Line n (from 1) of the pane's text.
screen_line() { screen_text | sed -n "$1p"; }

# Polls, for about 30 seconds at most, until a command succeeds.
eventually() {
  local tries
  for ((tries = 0; tries < 300; ++tries)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

screen_shows() { screen_text | grep -qF -- "$1"; }
# wait_for_text TEXT: fails the test when the pane never shows it.
wait_for_text() { eventually screen_shows "$1" || fail "the screen never showed: $1"; }

# BLOTXFER's two opening screens, up to its first question.
pass_blotxfer_openings() {
  wait_for_text "Press <Enter> To Continue"
  send_keys Enter
  wait_for_text "please read the update.doc file"
  send_keys Enter
  wait_for_text "ENTER THE DRIVE OF YOUR CURRENT BLOTBOOK FILE ?"
}

program_pid() { eventually test -s "$terminal_test_state/pid" && cat "$terminal_test_state/pid"; }
program_ended() { test -s "$terminal_test_state/status"; }
# wait_for_exit: the program's exit status, once it has ended.
wait_for_exit() {
  eventually program_ended || fail "the program did not end"
  cat "$terminal_test_state/status"
}

# Keys by tmux name (Enter, Escape, Up, F1, C-c) or as literal text.
send_keys() { terminal_tmux send-keys "$@"; }
send_text() { terminal_tmux send-keys -l -- "$1"; }
# answer TEXT: types an answer and ends it with Enter.
answer() {
  send_text "$1"
  send_keys Enter
}

# open_1991_to_add: from the menu, chooses Add A Case and confirms the year 1991, which
# opens its store.
open_1991_to_add() {
  send_keys C
  wait_for_text "Add A Case"
  send_keys A
  wait_for_text "Enter The YEAR You Wish <####>:"
  answer 1991
  wait_for_text "You Are Looking For 1991 Is That Correct"
  send_keys y
}

# add_first_case_of_1991: from the menu, adds JANE ROE as the first case of 1991 and waits
# at the question after it.
add_first_case_of_1991() {
  open_1991_to_add
  wait_for_text "ADD ENTRY"
  local text
  for text in 91-0042 "jane roe" 01.02.61 f 2 "12 elm st" austin tx 78701 theft 03.15.91 \
    "first remark" "" guilty; do
    answer "$text"
  done
  wait_for_text "Press <ENTER> to add another entry or <M> to return to the Main Menu."
}
# A mouse report in the SGR form: mouse_report BUTTON COLUMN ROW M|m (M press or drag, m release).
mouse_report() { terminal_tmux send-keys -l -- $'\e[<'"$1;$2;$3$4"; }

# Whether the terminal bell rang in the pane (1) or not (0).
bell_rang() { terminal_tmux display-message -p '#{window_bell_flag}'; }
# The mouse reports the pane's program asked for: button, drag and any-motion flags.
mouse_reporting() {
  terminal_tmux display-message -p '#{mouse_standard_flag} #{mouse_button_flag} #{mouse_any_flag}'
}
# The pane's title, as the program set it.
pane_title() { terminal_tmux display-message -p '#{pane_title}'; }

# Whether the pane shows the alternate screen (1) or the normal one (0).
alternate_screen() { terminal_tmux display-message -p '#{alternate_on}'; }

# print_records FIRST LAST COUNT: from the menu, For Printer Output of 1991, a year of
# COUNT cases, records FIRST to LAST.
print_records() {
  wait_for_text "CASE-MANAGEMENT"
  send_text LP
  wait_for_text "Enter The YEAR You Wish"
  send_text 1991
  send_keys Enter
  wait_for_text "Is That Correct"
  send_text Y
  wait_for_text "DO YOU WANT A PRINT OUT OF CASES ? (Y/N)"
  send_text Y
  wait_for_text "START PRINT OUT WITH RECORD # ( 1 - $3 )?"
  send_text "$1"
  send_keys Enter
  wait_for_text "END PRINT OUT WITH RECORD # ( $1 - $3 )?"
  send_text "$2"
  send_keys Enter
}

# The settings file of a colour installation for JOHN SMITH.
write_settings() {
  printf '1\r\n0\r\nSMITH\r\nJOHN\r\n\r\n03-15-1991\r\n' > "$work_directory/BLOTBOOK.DEF"
}

# ended_within_a_second_of SIGNAL: sends the program SIGNAL and fails the test unless it
# ends within a second, the terminal back on its normal screen; gives its exit status.
ended_within_a_second_of() {
  kill "-$1" "$(program_pid)"
  ended_within_a_second "SIG$1"
}
# ended_within_a_second_of_ctrl_c: the same for Ctrl-C typed.
ended_within_a_second_of_ctrl_c() {
  send_keys C-c
  ended_within_a_second "Ctrl-C"
}
ended_within_a_second() {
  local tries
  for ((tries = 0; tries < 20; ++tries)); do
    program_ended && break
    sleep 0.05
  done
  program_ended || fail "the program did not end within a second of $1"
  [[ "$(alternate_screen)" == 0 ]] || fail "the terminal was left on the alternate screen"
  cat "$terminal_test_state/status"
}
