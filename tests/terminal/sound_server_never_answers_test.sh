#!/bin/bash
# BLOTBOOK_SOUND=server with a sound server that takes the connection and never answers:
# the program shows its menu as soon as one started beside it with BLOTBOOK_SOUND=off
# (within half a second of it), and the title screens' tones ring the terminal bell.
# Usage: sound_server_never_answers_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"
source "$terminal_test_here/sessions.sh"
command -v python3 >/dev/null 2>&1 || { echo "python3 is not installed: skipped"; exit 77; }

socket="$terminal_test_work/never-answers"
python3 -c '
import socket, sys
listener = socket.socket(socket.AF_UNIX)
listener.bind(sys.argv[1])
listener.listen()
taken = []
while True:
    taken.append(listener.accept()[0])
    open(sys.argv[1] + ".taken", "w").close()
' "$socket" &
listener_pid=$!
trap 'kill $listener_pid 2>/dev/null; terminal_test_cleanup' EXIT
eventually test -S "$socket" || fail "the listener did not start"

write_settings
for setting in off server; do
  mkdir -p "$terminal_test_work/$setting"
  cp "$work_directory/BLOTBOOK.DEF" "$terminal_test_work/$setting/"
done
menu="CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
start_session off "$terminal_test_work/off" env BLOTBOOK_SOUND=off "$1"
start_session server "$terminal_test_work/server" env BLOTBOOK_SOUND=server \
  "PULSE_SERVER=unix:$socket" "$1"
started=$(date +%s.%N)
shown_off="" shown_server=""
menu_times() {
  [ -n "$shown_off" ] || { session_shows off "$menu" && shown_off=$(date +%s.%N); }
  [ -n "$shown_server" ] || { session_shows server "$menu" && shown_server=$(date +%s.%N); }
  [ -n "$shown_off" ] && [ -n "$shown_server" ]
}
eventually menu_times || { session_text server; fail "a menu never showed"; }
echo "menu after $(awk -v a="$shown_off" -v s="$started" 'BEGIN { print a - s }') s with off," \
  "$(awk -v b="$shown_server" -v s="$started" 'BEGIN { print b - s }') s with the server"
awk -v a="$shown_off" -v b="$shown_server" 'BEGIN { exit !(b - a <= 0.5) }' ||
  fail "the menu showed more than 0.5 s later than with BLOTBOOK_SOUND=off"
[ -e "$socket.taken" ] || fail "the program did not connect to the sound server"
[ "$(terminal_tmux display-message -p -t server '#{window_bell_flag}')" = 1 ] ||
  fail "the title tones did not ring the bell"
[ "$(terminal_tmux display-message -p -t off '#{window_bell_flag}')" = 0 ] ||
  fail "the tones rang the bell with BLOTBOOK_SOUND=off"
echo "passed"
