#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the sound diary in the real program under Xvfb, on the
# test PulseAudio server: record two seconds from its 440 Hz microphone, stop,
# change the day and come back, play and hear it on the speaker's monitor,
# find the day bold; then kill -9 the program in the middle of a recording and
# find the recording saved into its day at the next start.
#   run_sound_e2e.sh PATH_TO_ORENDEL
# Exits 77 (skipped) when a tool or the test sound server is missing.
set -euo pipefail

program="$(readlink -f "$1")"
. "$(dirname "$0")/session.sh"
require_tools Xvfb xdotool python3 import convert parecord
socket="${PULSE_SERVER#unix:}"
[ -n "${PULSE_SERVER:-}" ] && [ -S "$socket" ] ||
  { echo "skipped: no test sound server (PULSE_SERVER=${PULSE_SERVER:-})"; exit 77; }
start_session sound-e2e
password="Secret-7"

find_main() {
  main="$(window "Orendal")" || fail "no main window"
}

# Places in the main window (window coordinates).
day_x=101; day_y=118          # a day in the middle of the month
recorder_x=130; recorder_y=460 # the "Recorder" page button, the middle of the page bar's second cell
play_x=36; stop_x=89; record_x=195; buttons_y=202

# The day's sound as the file holds it: the data chunk's size, or nothing.
sound_bytes() {
  python3 - "$password" "$data"/*.rec <<'PYTHON'
import struct, sys
def unscramble(data):
    return bytes((((b >> 1) | (b << 7)) & 0xFF) ^ 9 for b in data)
raw = open(sys.argv[2], "rb").read()
assert unscramble(raw[:32]).split(b"\0")[0] == sys.argv[1].encode()
body = unscramble(raw[32:])
assert body[:4] == b"RIFF" and body[8:12] == b"WAVE", body[:12]
assert body[38:42] == b"data", body[38:42]
print(struct.unpack("<I", body[42:46])[0])
PYTHON
}

has_sound_file() {
  compgen -G "$data/*.rec" >/dev/null
}

# Ink in the calendar: a bold day adds some.
calendar_ink() {
  import -display "$display" -window "$main" -crop 181x142+11+35 "$work/calendar.png"
  convert "$work/calendar.png" -colorspace gray -threshold 50% -negate -format "%[fx:mean*w*h]" info:
}

# --- Record, stop, leave the day and come back, play --------------------------
start_program
log_in "$password"
find_main
# The calendar is compared with the next day selected, before and after.
click_in "$main" "$((day_x + 26))" "$day_y"
sleep 0.5
ink_before="$(calendar_ink)"
click_in "$main" "$day_x" "$day_y"
click_in "$main" "$recorder_x" "$recorder_y"
sleep 0.5
click_in "$main" "$record_x" "$buttons_y"
sleep 2
click_in "$main" "$stop_x" "$buttons_y"
wait_until has_sound_file || fail "Stop wrote no sound file"
bytes="$(sound_bytes)" || fail "the sound file is not the wrapped WAV image"
[ "$bytes" -gt 8000 ] || fail "the recording holds $bytes bytes, not two seconds"

click_in "$main" "$((day_x + 26))" "$day_y"
sleep 0.5
ink_after="$(calendar_ink)"
click_in "$main" "$day_x" "$day_y"
sleep 0.5
python3 -c "import sys; sys.exit(0 if float('$ink_after') > float('$ink_before') else 1)" ||
  fail "the day with the sound is not bold ($ink_before, $ink_after)"

parecord --device=speaker.monitor --raw --format=s16le --channels=1 --rate=16000 >"$work/heard.raw" &
listener=$!
pids+=("$listener")
sleep 0.3
click_in "$main" "$play_x" "$buttons_y"
sleep 2
kill "$listener"
python3 - "$work/heard.raw" <<'PYTHON' || fail "playing the day's sound was not heard"
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
loud = sum(1 for s in samples if abs(s) > 2000)
assert loud > 1600, loud
PYTHON

# --- kill -9 in the middle of a recording -------------------------------------
click_in "$main" "$stop_x" "$buttons_y"
saved="$(sound_bytes)"
click_in "$main" "$record_x" "$buttons_y"
sleep 2.5
kill -9 "$program_pid"
wait_until not_running "$program_pid" || fail "the program did not die"
start_program
log_in "$password"
# The main window tells of the saved recording before it shows.
message="$(window "Message")" || fail "the cut-off recording was not reported"
xdotool windowactivate --sync "$message" 2>/dev/null || true
xdotool key Return
find_main
after_kill="$(sound_bytes)"
[ "$after_kill" -gt "$saved" ] ||
  fail "the cut-off recording was not saved ($saved bytes before, $after_kill after)"
[ ! -e "$data/rec.tmp.day" ] || fail "the recording's mark was left behind"

echo "sound e2e: 1 passed, 0 failed"
