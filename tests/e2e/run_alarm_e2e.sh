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
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

work="$(mktemp -d)"
export USER="orendel-alarm-e2e-$$"
data="$work/User"
for number in $(seq 90 400); do
  [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || break
done
display=":$number"
pids=()

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

shot() {
  [ -n "$shots" ] && import -display "$display" -window root "$shots/$1.png" || true
}

fail() {
  echo "FAILED: $*" >&2
  import -display "$display" -window root "${E2E_SCREENSHOT:-/tmp/orendel-alarm-e2e-failure.png}" \
    2>/dev/null || true
  exit 1
}

wait_until() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
wait_until xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb did not start"

window() {
  wait_until xdotool search --onlyvisible --limit 1 --name "^$1\$" 2>/dev/null
}

"$program" --data-dir "$data" >"$work/orendel.log" 2>&1 &
pids+=($!)
login="$(window "Orendal - Login")" || fail "no login window: $(cat "$work/orendel.log")"
xdotool windowactivate --sync "$login" 2>/dev/null || true
xdotool type --delay 30 "Secret-7"
xdotool key Return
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
kill -0 "${pids[1]}" 2>/dev/null || fail "the program ended while the alarm beeped"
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
