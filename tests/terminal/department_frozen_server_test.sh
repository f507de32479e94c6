#!/bin/bash
# blotbook on the department's store when the server stops answering in the middle of a
# write, its link up (its process stopped, as behind a stuck relay): the last row says that
# it waits after a second, and SIGTERM or Ctrl-C ends the program within a second of it,
# with 128 + the signal and the terminal restored. Skipped (77) without the test server.
# Usage: department_frozen_server_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/department_steps.sh"

note="WAITING FOR THE DEPARTMENT DATABASE -- CTRL-C ENDS THE PROGRAM"
officer_processes() { query "$server" "SELECT pid FROM pg_stat_activity WHERE usename = '$officer'"; }
one_officer_process() { [[ "$(officer_processes | wc -l)" == 1 ]]; }
no_officer_process() { [[ -z "$(officer_processes)" ]]; }
frozen=""
department_cleanup_steps+=('[[ -n "$frozen" ]] && kill -CONT "$frozen"')

# ending STATUS HOW...: a case typed while the server is stopped, ended as HOW says.
for ending in "143 ended_within_a_second_of TERM" "130 ended_within_a_second_of_ctrl_c"; do
  read -r expected how <<<"$ending"
  start "$1"
  wait_for_text "$menu"
  open_1991_to_add
  wait_for_text "ADD ENTRY"
  eventually one_officer_process || fail "blotbook's connection is not the officer's one"
  frozen=$(officer_processes)
  kill -STOP "$frozen"
  for text in 91-0042 "jane roe" 01.02.61 f 2 "12 elm st" austin tx 78701 theft 03.15.91 \
    "first remark" "" guilty; do
    answer "$text"
  done
  wait_for_text "$note"
  status=$($how)
  [[ "$status" == "$expected" ]] || fail "$how: exit status $status, not $expected"
  screen_shows "ADD ENTRY" || fail "the last screen is gone"
  kill -CONT "$frozen"
  frozen=""
  # The year's lock goes with the server's process, which ends once it reads the goodbye.
  eventually no_officer_process || fail "the server's process of the ended run stays"
  rm -f "$terminal_test_state/status" "$terminal_test_state/pid"
  terminal_tmux kill-server >/dev/null 2>&1
done
echo "passed"
