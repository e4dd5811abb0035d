#!/usr/bin/env bash
# End-to-end test of the real program under Xvfb, driven with xdotool like a
# person would: set a password, write a page, change the day, quit through
# the exit question, refuse a wrong password, find the page again, and keep
# to one running copy.
#   run_e2e.sh PATH_TO_ORENDEL
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

program="$(readlink -f "$1")"
for tool in Xvfb xdotool xclip python3; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
# A user name of its own, so that a copy of Orendel the developer runs does
# not count as the running copy.
export USER="orendel-e2e-$$"
data="$work/User"
password="Secret-7"
# The first display number that no X server holds.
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

fail() {
  echo "FAILED: $*" >&2
  import -display "$display" -window root "$work/failure.png" 2>/dev/null &&
    cp "$work/failure.png" "${E2E_SCREENSHOT:-/tmp/orendel-e2e-failure.png}" 2>/dev/null || true
  exit 1
}

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# The id of the visible window whose title is exactly $1, waiting up to 10 s.
window() {
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
      echo "$id"
      return 0
    done
    sleep 0.1
  done
  return 1
}

gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Clicks at x, y inside window $1.
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}

start_program() {
  "$program" --data-dir "$data" >"$work/orendel.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
}

log_in() {
  local login
  login="$(window "Orendal - Login")" || fail "no login window"
  xdotool windowactivate --sync "$login" 2>/dev/null || true
  xdotool type --delay 30 "$1"
  xdotool key Return
}

calendar_shot() {
  import -display "$display" -window "$1" -crop 181x142+11+35 "$2"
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
sleep 0.5
calendar_shot "$main" "$work/before.png"
xdotool key Left
sleep 0.5

click_in "$main" 300 330
xdotool type --delay 20 "Hello diary, a page of mine."
sleep 0.3
click_in "$main" "$day_x" "$day_y"
xdotool key Right
sleep 1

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
for _ in $(seq 30); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && fail "the second copy did not exit"
[ "$(xdotool search --onlyvisible --name '^Orendal$' | wc -l)" -eq 1 ] || fail "not exactly one main window"

# --- Quit through the exit question --------------------------------------------
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key Escape
question="$(window "Please select")" || fail "no exit question"
xdotool windowactivate --sync "$question" 2>/dev/null || true
xdotool key Return
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after Yes"
[ -f "$data/Orendel.cfg" ] || fail "the configuration was not written"

# --- Second run: a wrong password, then the right one -------------------------
start_program
log_in "wrong-password"
message="$(window "Message")" || fail "a wrong password was not refused"
xdotool windowactivate --sync "$message" 2>/dev/null || true
xdotool key Return
gone "Message" || fail "the message box did not close"
log_in "$password"
main="$(window "Orendal")" || fail "no main window after the right password"
click_in "$main" "$day_x" "$day_y"
click_in "$main" 300 330
xdotool key ctrl+a ctrl+c
sleep 0.5
text="$(xclip -o -selection clipboard 2>/dev/null || true)"
[[ "$text" == *"Hello diary, a page of mine."* ]] || fail "the page was not shown again: '$text'"

echo "e2e: 1 passed, 0 failed"
