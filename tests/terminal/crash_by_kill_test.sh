#!/bin/bash
# SIGKILL at 200 random moments while cases are added, in several panes at once: after
# each kill the year's file holds only whole records, each with its own number, and every
# case whose closing line had appeared; the next run adds after the last whole record.
# Usage: crash_by_kill_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sessions.sh"

program=$1
panes=20
runs_per_pane=10  # one kill each
closing="Press <ENTER> to add another entry"

# record_count FILE: its whole records; fails the test when it ends mid-record.
record_count() {
  local size
  size=$(stat -c %s "$1" 2>/dev/null || echo 0)
  ((size % 339 == 0)) || fail "$1 ends mid-record ($size bytes)"
  echo $((size / 339))
}

# check_records FILE COUNT: each record active and holding its own number.
check_records() {
  local number bytes
  for ((number = 1; number <= $2; ++number)); do
    bytes=$(od -An -tu1 -j $(((number - 1) * 339)) -N 3 "$1" | tr -s ' ')
    [[ "$bytes" == " 89 $((number % 256)) $((number / 256))" ]] ||
      fail "record $number of $1 is not a whole case of its own number: $bytes"
  done
}

# shows_heading NAME NUMBER: the add screen of that record number.
shows_heading() { session_text "$1" | grep -qE "RECORD # +$2 "; }

run_pane() {
  local pane=$1 directory="$terminal_test_work/pane$1"
  local acknowledged=() run number records name kill_after delay
  mkdir -p "$directory"
  printf '1\r\n0\r\nSMITH\r\nJOHN\r\n\r\n03-15-1991\r\n' >"$directory/BLOTBOOK.DEF"
  for ((run = 1; run <= runs_per_pane; ++run)); do
    name="p$pane-$run"
    records=$(record_count "$directory/ARREST91.DAT")
    start_session "$name" "$directory" "$program"
    wait_in "$name" "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
    keys_to "$name" C
    wait_in "$name" "Add A Case"
    keys_to "$name" A
    wait_in "$name" "Enter The YEAR You Wish"
    keys_to "$name" 1991 Enter y
    eventually shows_heading "$name" $((records + 1)) ||
      fail "run $name does not add after record $records"
    kill_after=$((RANDOM % 3))
    for ((number = 1; ; ++number)); do
      keys_to "$name" Enter "P${pane}R${run}C${number}" Enter Enter m Enter 1 \
        Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter
      if ((number > kill_after)); then
        delay=$((RANDOM % 150))
        sleep "$((delay / 1000)).$(printf %03d $((delay % 1000)))"
        kill -KILL "$(session_pid "$name")"
        break
      fi
      wait_in "$name" "$closing"
      acknowledged+=("P${pane}R${run}C${number}")
      keys_to "$name" Enter
      eventually shows_heading "$name" $((records + number + 1)) || fail "no next case in $name"
    done
    eventually session_ended "$name" || fail "run $name was not killed"
    session_shows "$name" "$closing" && acknowledged+=("P${pane}R${run}C${number}")
    terminal_tmux kill-session -t "$name"
    records=$(record_count "$directory/ARREST91.DAT")
    check_records "$directory/ARREST91.DAT" "$records"
    for name in "${acknowledged[@]}"; do
      grep -qaF "$name " "$directory/ARREST91.DAT" || fail "acknowledged case $name is gone"
    done
  done
  echo "$records records, ${#acknowledged[@]} acknowledged"
}

for ((pane = 1; pane <= panes; ++pane)); do
  run_pane "$pane" >"$terminal_test_work/pane$pane.log" 2>&1 &
done
failed=0
for ((pane = 1; pane <= panes; ++pane)); do
  wait -n || failed=1
done
if ((failed)); then
  cat "$terminal_test_work"/pane*.log | grep -v '^passed' | head -60
  exit 1
fi
echo "$((panes * runs_per_pane)) kills: every file whole, every acknowledged case kept"
awk '{ records += $1; acknowledged += $3 } END { print records " records written, " acknowledged " acknowledged" }' \
  "$terminal_test_work"/pane*.log
echo "passed"
