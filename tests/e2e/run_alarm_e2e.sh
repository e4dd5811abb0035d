#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of an alarm in the real program under Xvfb: log in, add an
# alarm a few seconds ahead with the time picker and Add, and see the window
# "Alarm active - HH:mm:ss" appear in that second, beeping where no sound
# server answers; then "Show Clock" from the
# Clock face opens the Clock window.
#   run_alarm_e2e.sh PATH_TO_ORENDEL [SCREENSHOT_DIR]
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -euo pipefail

program="$(readlink -f "$1")"
shots="${2:-}"
. "$(dirname "$0")/session.sh"
require_tools Xvfb xdotool import
start_session alarm-e2e

shot() {
  [ -n "$shots" ] && import -display "$display" -window root "$shots/$1.png" || true
}

start_program
log_in "Secret-7"
main="$(window "Orendal")" || fail "no main window"

# The time picker of the alarm panel (window pixels), then Add Alarm. The
# alarm is set 4 seconds ahead, time enough to type it.
due="$(date -d '+4 seconds' +%H:%M:%S)"
xdotool mousemove --window "$main" 340 61 click 1
xdotool key ctrl+a
xdotool type --delay 10 "$due"
xdotool mousemove --window "$main" 417 60 click 1
# "BeepOnly", then Save All, which commits it. No sound server runs here: the
# beeping window must still open, answer and close.
xdotool mousemove --window "$main" 416 83 click 1
xdotool key ctrl+s
shot alarm-set
has_alarms() { compgen -G "$data/*.alm" >/dev/null; }
wait_until has_alarms || fail "Save All wrote no alarm file"
python3 - "$data"/*.alm "$due" <<'PY' || fail "the saved alarm is not an active beep at $due"
import sys
def unscramble(data):
    return bytes((((b >> 1) | (b << 7)) & 0xFF) ^ 9 for b in data)
body = unscramble(open(sys.argv[1], "rb").read())
assert sys.argv[2].encode() in body and b"Beep Only<Alarm is active>\r\n" in body, body
PY

alarm="$(window "Alarm active - $due")" || fail "no alarm window for $due: $(cat "$work/orendel.log")"
opened="$(date +%H:%M:%S)"
[ "$opened" = "$due" ] || [ "$opened" = "$(date -d "$due 1 second" +%H:%M:%S)" ] ||
  fail "the alarm for $due opened at $opened"
sleep 2.5
shot alarm-window
kill -0 "$program_pid" 2>/dev/null || fail "the program ended while the alarm beeped"
xdotool windowactivate --sync "$alarm" 2>/dev/null || true
xdotool key Return
wait_until bash -c "! xdotool search --onlyvisible --name '^Alarm active' >/dev/null 2>&1" ||
  fail "the alarm window did not close"

# A double-click on the main window's clock face opens the Clock window.
xdotool mousemove --window "$main" 270 120 click --repeat 2 --delay 80 1
clock="$(window "Clock")" || fail "no Clock window"
sleep 1.2
shot clock-window
xdotool windowactivate --sync "$clock" 2>/dev/null || true
xdotool key Escape

echo "alarm e2e: passed"
