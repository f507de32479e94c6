#!/bin/bash
# BLOTBOOK_SOUND=server with no sound server to reach: the tone of the first title screen
# rings the terminal bell instead, and the program goes on to its menu.
# Usage: sound_server_gone_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

write_settings
program_environment=("BLOTBOOK_SOUND=server" "PULSE_SERVER=unix:$terminal_test_work/no-server")
start "$1"
wait_for_text "A Law Enforcement Officer's Record Keeping Program"
eventually test "$(bell_rang)" = 1 || fail "the terminal bell did not ring"
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
echo "passed"
