# More than one program at once, each in its own named pane of the test's tmux server
# with its own state directory. Source after lib.sh.

# start_session NAME DIRECTORY PROGRAM [ARGUMENT...]: runs the program in a pane named
# NAME at 80 x 25 in DIRECTORY; its process id and exit status go to $terminal_test_state/NAME.
start_session() {
  local name=$1 directory=$2
  shift 2
  mkdir -p "$terminal_test_state/$name"
  rm -f "$terminal_test_state/$name/pid" "$terminal_test_state/$name/status"
  local command="env TERM=$pane_terminal BLOTBOOK_SOUND=bell TERMINAL_TEST_STATE='$terminal_test_state/$name'"
  command+=" '$terminal_test_here/pane.sh'"
  local word
  for word in "$@"; do command+=" '$word'"; done
  terminal_tmux new-session -d -s "$name" -x 80 -y 25 -c "$directory" "$command" ||
    { echo "tmux could not start a session"; exit 1; }
}

session_text() { terminal_tmux capture-pane -p -N -t "$1" 2>/dev/null; }
session_shows() { session_text "$1" | grep -qF -- "$2"; }
# wait_in NAME TEXT: fails the test when that pane never shows the text.
wait_in() { eventually session_shows "$1" "$2" || { session_text "$1"; fail "$1 never showed: $2"; }; }
keys_to() {
  local name=$1
  shift
  terminal_tmux send-keys -t "$name" "$@"
}
text_to() { terminal_tmux send-keys -t "$1" -l -- "$2"; }
session_pid() { eventually test -s "$terminal_test_state/$1/pid" && cat "$terminal_test_state/$1/pid"; }
session_ended() { test -s "$terminal_test_state/$1/status"; }
