#!/bin/bash
# blotbook with a database as its data path and its module beside it in a copy of the
# installation: a module cut short (at several sizes), of another interface version, or
# writable by others ends the start in the fatal stop before the titles, saying why, the
# terminal restored, never a crash; a module replaced by another version while blotbook runs
# leaves the one it loaded at its start at work.
# Usage: department_module_damaged_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

built="$(dirname "$1")/../lib/blotbook/blotbook-department.so"
other_version="$(dirname "$1")/../tests/modules/blotbook-department-other-version.so"
[[ -f "$built" && -f "$other_version" ]] || fail "the modules are not built"
mkdir -p "$work_directory/bin" "$work_directory/lib/blotbook"
cp "$1" "$work_directory/bin/blotbook"
module="$work_directory/lib/blotbook/blotbook-department.so"
printf '1\r\n0\r\nSMITH\r\nJOHN\r\n%s\r\n03-15-1991\r\n' "postgresql://officer@/cases?host=/nonexistent" \
  > "$work_directory/BLOTBOOK.DEF"

# Where the built module's last load segment ends in its file.
load_end=0
while read -r type offset _ _ file_size _; do
  [[ "$type" == LOAD ]] && ((offset + file_size > load_end)) && load_end=$((offset + file_size))
done < <(readelf -lW "$built")
((load_end > 20000)) || fail "no load segments found in $built"

# A run in a tmux server of its own: the one before may still be going away.
run=0
start_again() {
  terminal_tmux kill-server 2>/dev/null
  terminal_test_socket="${terminal_test_socket%-run*}-run$((++run))"
  rm -f "$terminal_test_state/status"
  start "$work_directory/bin/blotbook"
}

# stops_before_titles TEXT: blotbook ends in the fatal stop, its last line holding TEXT.
stops_before_titles() {
  start_again
  local status
  status=$(wait_for_exit)
  [[ "$status" == 1 ]] || fail "status $status, not the fatal stop's 1, for: $1"
  [[ "$(last_line_shown)" == *"$1"* ]] || fail "the last line is not about: $1 -- $(last_line_shown)"
  ! screen_shows "Record Keeping Program" || fail "the titles were shown before the fatal stop"
  [[ "$(alternate_screen)" == 0 ]] || fail "the terminal was left on the alternate screen"
}

cut_short="Invalid format: blotbook's module $module is cut short"
for size in 0 64 20000 $((load_end - 1)); do
  head -c "$size" "$built" > "$module"
  stops_before_titles "$cut_short"
done

cp "$other_version" "$module"
stops_before_titles "is of another version: restart blotbook after the upgrade"

cp "$built" "$module"
chmod 0666 "$module"
stops_before_titles "File writable by other users: $module"
chmod 0644 "$module"

# Upgraded while it runs: the module loaded at the start does the work, here the first year's
# connection, which fails as that module says; the other version's would have aborted.
start_again
wait_for_text "Record Keeping Program"
cp "$other_version" "$module.new"
mv "$module.new" "$module"
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
open_1991_to_add
status=$(wait_for_exit)
[[ "$status" == 1 ]] || fail "status $status after the module was replaced, not the fatal stop's 1"
[[ "$(last_line_shown)" == *"No such file or directory"* ]] ||
  fail "the first year did not fail as the loaded module says: $(last_line_shown)"
[[ "$(alternate_screen)" == 0 ]] || fail "the terminal was left on the alternate screen"
echo "passed"
