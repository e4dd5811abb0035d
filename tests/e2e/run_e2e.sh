#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the real program under Xvfb, driven with xdotool like a
# person would: set a password, write a page, change the day, quit through
# the exit question, refuse a wrong password, find the page again, and keep
# to one running copy.
#   run_e2e.sh PATH_TO_ORENDEL
# Exits 77 (skipped) when Xvfb, xdotool, xclip or ImageMagick is missing.
set -euo pipefail

program="$(readlink -f "$1")"
. "$(dirname "$0")/session.sh"
require_tools Xvfb xdotool xclip python3 import convert compare
start_session e2e
password="Secret-7"

# Whether the clipboard holds $1 somewhere in its text.
clipboard_has() {
  [[ "$(xclip -o -selection clipboard 2>/dev/null || true)" == *"$1"* ]]
}

# The calendar of window $1 in the file $2, once two shots in a row agree, so
# that a repaint under way is not caught halfway.
calendar_shot() {
  local previous="$work/shot-previous.png"
  import -display "$display" -window "$1" -crop 181x142+11+35 "$previous"
  for _ in $(seq 50); do
    sleep 0.1
    import -display "$display" -window "$1" -crop 181x142+11+35 "$2"
    [ "$(compare -metric AE "$previous" "$2" null: 2>&1)" = "0" ] && return 0
    cp "$2" "$previous"
  done
  fail "the calendar did not settle"
}

# --- First run: a new password, a page, another day --------------------------
start_program
log_in "$password"
main="$(window "Orendal")" || fail "no main window after setting the password"
[ -f "$data/user.sav" ] || fail "user.sav was not created"
[ "$(stat -c %s "$data/user.sav")" -eq 16 ] || fail "user.sav is not 16 bytes"

# A day in the middle of the month, and the day after it.
day_x=101; day_y=118
click_in "$main" "$day_x" "$day_y"
xdotool key Right
calendar_shot "$main" "$work/before.png"
xdotool key Left

click_in "$main" 300 330
xdotool type --delay 20 "Hello diary, a page of mine."
click_in "$main" "$day_x" "$day_y"
xdotool key Right

# Leaving the day saves its page.
has_page() {
  compgen -G "$data/*.dia" >/dev/null
}
wait_until has_page || fail "no diary file was written"
pages=("$data"/*.dia)
[ ${#pages[@]} -eq 1 ] && [ -f "${pages[0]}" ] || fail "expected one diary file, found: ${pages[*]}"
python3 - "${pages[0]}" "$password" <<'EOF' || fail "the diary file is not the wrapped page"
import sys
def unscramble(data):
    return bytes((((b >> 1) | (b << 7)) & 0xFF) ^ 9 for b in data)
raw = open(sys.argv[1], "rb").read()
stamp = unscramble(raw[:32]).split(b"\0")[0]
body = unscramble(raw[32:])
assert stamp == sys.argv[2].encode(), stamp
assert body.startswith(b"{\\rtf"), body[:20]
assert b"Hello diary, a page of mine." in body, body
EOF

calendar_shot "$main" "$work/after.png"
python3 - "$work/before.png" "$work/after.png" <<'EOF' || fail "the day of the page is not shown bold"
import subprocess, sys
def dark_pixels(path):
    pixels = subprocess.run(["convert", path, "-colorspace", "gray", "-threshold", "50%",
                             "-negate", "-format", "%[fx:mean*w*h]", "info:"],
                            capture_output=True, text=True, check=True).stdout
    return float(pixels)
before, after = dark_pixels(sys.argv[1]), dark_pixels(sys.argv[2])
# The same month and selection; only the bold day adds ink.
assert after > before, (before, after)
EOF

# --- A second copy exits and leaves one main window ---------------------------
"$program" --data-dir "$data" >/dev/null 2>&1 &
second=$!
wait_until not_running "$second" || fail "the second copy did not exit"
[ "$(xdotool search --onlyvisible --name '^Orendal$' | wc -l)" -eq 1 ] || fail "not exactly one main window"

# --- Quit through the exit question --------------------------------------------
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key Escape
question="$(window "Please select")" || fail "no exit question"
xdotool windowactivate --sync "$question" 2>/dev/null || true
xdotool key Return
wait_until not_running "$program_pid" || fail "the program did not end after Yes"
[ -f "$data/Orendel.cfg" ] || fail "the configuration was not written"

# --- Second run: a wrong password, then the right one -------------------------
start_program
log_in "wrong-password"
message="$(window "Message")" || fail "a wrong password was not refused"
xdotool windowactivate --sync "$message" 2>/dev/null || true
xdotool key Return
wait_until no_window "Message" || fail "the message box did not close"
log_in "$password"
main="$(window "Orendal")" || fail "no main window after the right password"
click_in "$main" "$day_x" "$day_y"
click_in "$main" 300 330
xdotool key ctrl+a ctrl+c
wait_until clipboard_has "Hello diary, a page of mine." ||
  fail "the page was not shown again: '$(xclip -o -selection clipboard 2>/dev/null || true)'"

echo "e2e: 1 passed, 0 failed"
