#!/bin/bash
# BLOTXFER's error tone through a real sound server: a refused answer holds the program
# for the whole tone, 10 ticks; a key typed while it sounds ends the hold and the tone.
# parec records the monitor of the server's sink. Skips (77) without the test's sound
# server (tools/test starts one and names it in BLOTBOOK_TEST_SOUND_SERVER).
# Usage: blotxfer_tone_cut_short_test.sh BLOTXFER
server=${BLOTBOOK_TEST_SOUND_SERVER:-}
[ -n "$server" ] || { echo "BLOTBOOK_TEST_SOUND_SERVER is not set: skipped"; exit 77; }
command -v parec >/dev/null 2>&1 || { echo "parec (pulseaudio-utils) is not installed: skipped"; exit 77; }
pactl -s "$server" info >/dev/null 2>&1 || { echo "no sound server is up at $server: skipped"; exit 77; }
source "$(dirname "$0")/lib.sh"

recording="$terminal_test_work/monitor.raw"
parec --server="$server" --device=@DEFAULT_MONITOR@ --format=s16le --rate=44100 --channels=1 \
  --raw --latency-msec=20 >"$recording" &
parec_pid=$!
trap 'kill $parec_pid 2>/dev/null; terminal_test_cleanup' EXIT
eventually test -s "$recording" || fail "parec recorded nothing"

# The sound recorded after a byte offset, once it is over (a tenth of a second of silence
# after it): its seconds and the number of pieces it came in, which is more than one only
# where a loaded machine made the server pause. Nothing while there is none, or it goes on.
sound_after() {
  tail -c +$(($1 + 1)) "$recording" | od -An -v -td2 -w2 | awk '
    $1 != 0 { if (!on) { on = 1; start = NR; pieces++ }; last = NR; next }
    on { total += NR - start; on = 0 }
    END { if (pieces && !on && NR - last >= 4410) printf "%.3f %d\n", total / 44100, pieces }'
}
sound_started() { tail -c +$(($1 + 1)) "$recording" | od -An -v -td2 -w2 | grep -qv '^ *0$'; }
sound_ended() { [ -n "$(sound_after "$1")" ]; }
recorded_bytes() { echo $(($(stat -c %s "$recording") / 2 * 2)); }
# refuse_drive [KEY]: a drive without its backslash, refused with the error tone; the key is
# typed once the tone is heard. Prints the tone's seconds and pieces.
refuse_drive() {
  local offset
  offset=$(recorded_bytes)
  send_text 'C:'
  send_keys Enter
  eventually sound_started "$offset" || fail "the refused answer sounded no tone"
  [ -n "${1:-}" ] && send_text "$1"
  eventually sound_ended "$offset" || fail "the tone did not end"
  sound_after "$offset"
}
# at_most SECONDS LIMIT, at_least SECONDS LIMIT
at_most() { awk -v seconds="$1" -v limit="$2" 'BEGIN { exit !(seconds <= limit) }'; }
at_least() { awk -v seconds="$1" -v limit="$2" 'BEGIN { exit !(seconds >= limit) }'; }

program_environment=("BLOTBOOK_SOUND=server" "PULSE_SERVER=$server")
start "$1"
pass_blotxfer_openings

# 10 ticks are 0.549 s.
read -r whole whole_pieces <<<"$(refuse_drive)"
at_least "$whole" 0.54 && at_most "$whole" 0.56 ||
  fail "the error tone lasted $whole s in $whole_pieces pieces, not 0.549"
read -r cut cut_pieces <<<"$(refuse_drive x)"
echo "whole $whole s, cut $cut s"
at_most "$cut" 0.45 || fail "the error tone lasted $cut s in $cut_pieces pieces though a key was typed"
wait_for_text "? x"
echo "passed"
