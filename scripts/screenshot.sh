#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's picture of the main window: starts the program under
# Xvfb on an empty diary, logs in, writes a few lines and captures the window.
#   scripts/screenshot.sh [PROGRAM] [OUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(readlink -f "${1:-build/debug/src/orendel}")"
out="${2:-docs/main-window.png}"
. tests/e2e/session.sh
start_session screenshot 1400x1000x24
start_program
log_in "Secret-7"
main="$(window "Orendal")" || fail "no main window"
xdotool mousemove --window "$main" 300 330 click 1
xdotool type --delay 10 "A quiet morning. Walked to the river before work and heard the first swifts."
xdotool key Return
xdotool type --delay 10 "Dentist at five: the alarm will remind me."
sleep 0.5
import -window "$main" "$out"
echo "wrote $out"
