#!/bin/bash
# BLOTBOOK_SOUND=wav:FILE on a real terminal: the tones of the two title screens go into
# the WAV file, and the terminal bell does not ring for them.
# Usage: sound_into_wav_file_test.sh BLOTBOOK
source "$(dirname "$0")/lib.sh"

write_settings
program_environment=("BLOTBOOK_SOUND=wav:$work_directory/TONES.WAV")
start "$1"
wait_for_text "CHOOSE WITH THE MOUSE OR THE HILIGHTED LETTER"
# The 44-byte header and 2 bytes a sample at 44100 Hz: 11 ticks of 350 Hz, 10 of 300 Hz.
size=$(stat -c %s "$work_directory/TONES.WAV" 2>/dev/null)
[ "$size" = 101776 ] || fail "TONES.WAV has ${size:-no} bytes instead of 101776"
[ "$(head -c 4 "$work_directory/TONES.WAV")" = RIFF ] || fail "TONES.WAV is not a WAV file"
[ "$(bell_rang)" = 0 ] || fail "the terminal bell rang"
echo "passed"
