#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's picture of the main window: starts the program under
# Xvfb on an empty diary, logs in, writes a few lines and captures the window.
#   scripts/screenshot.sh [PROGRAM] [OUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(readlink -f "${1:-build/debug/src/orendel}")"
out="${2:-docs/main-window.png}"
export QT_QPA_PLATFORM=xcb USER="orendel-screenshot-$$"
unset WAYLAND_DISPLAY

work="$(mktemp -d)"
for number in $(seq 90 400); do
  [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || break
done
export DISPLAY=":$number"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Runs "$@" every tenth of a second until it succeeds, for up to 10 seconds.
wait_until() {
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}
window() { xdotool search --onlyvisible --limit 1 --name "^$1\$" 2>/dev/null; }

Xvfb "$DISPLAY" -screen 0 1400x1000x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
wait_until xdotool getmouselocation >/dev/null 2>&1
"$program" --data-dir "$work/User" >/dev/null 2>&1 &
pids+=($!)
login="$(wait_until window "Orendal - Login")"
xdotool windowactivate --sync "$login" 2>/dev/null || true
xdotool type --delay 20 "Secret-7"
xdotool key Return
main="$(wait_until window "Orendal")"
xdotool mousemove --window "$main" 300 330 click 1
xdotool type --delay 10 "A quiet morning. Walked to the river before work and heard the first swifts."
xdotool key Return
xdotool type --delay 10 "Dentist at five: the alarm will remind me."
sleep 0.5
import -window "$main" "$out"
echo "wrote $out"
