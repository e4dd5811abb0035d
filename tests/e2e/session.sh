# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that drive the real program under Xvfb as a person
# would, with xdotool. After `start_session NAME`, $work (removed at exit),
# $data (the diary), $display and the helpers below are set; $program is the
# caller's.

# Exits 77 (skipped) unless every tool named is installed.
require_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
}

# Runs the command "$@" every tenth of a second until it succeeds, for up to
# 10 seconds; fails when it never does.
wait_until() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Says what failed, keeps a screenshot of the whole screen, and ends the run.
fail() {
  echo "FAILED: $*" >&2
  import -display "$display" -window root "${E2E_SCREENSHOT:-/tmp/orendel-$session-failure.png}" \
    2>/dev/null || true
  exit 1
}

end_session() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}

# Starts Xvfb (screen $2, 1024x768x24 unless given) on the first display
# that no X server holds, for a run named $1 with a user name of its own, so
# that a copy of Orendel the developer runs does not count as the running
# copy. The program shows its windows there, whatever the caller's session.
start_session() {
  session="$1"
  export QT_QPA_PLATFORM=xcb USER="orendel-$session-$$"
  unset WAYLAND_DISPLAY
  work="$(mktemp -d)"
  data="$work/User"
  pids=()
  trap end_session EXIT
  local number
  for number in $(seq 90 400); do
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || break
  done
  display=":$number"
  export DISPLAY="$display"
  Xvfb "$display" -screen 0 "${2:-1024x768x24}" -nolisten tcp -noreset >/dev/null 2>&1 &
  pids+=($!)
  wait_until xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb did not start"
}

# The id of the visible window whose title is exactly $1, waiting up to 10 s.
window() {
  wait_until xdotool search --onlyvisible --limit 1 --name "^$1\$" 2>/dev/null
}

no_window() {
  ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

not_running() {
  ! kill -0 "$1" 2>/dev/null
}

# Clicks at x, y inside window $1. The program takes X events in the order
# they come, so the keys that follow reach what the click chose.
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Starts the program on the diary; its output goes to $work/orendel.log.
start_program() {
  "$program" --data-dir "$data" >"$work/orendel.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
}

# Types the password $1 into the login window and presses Return.
log_in() {
  local login
  login="$(window "Orendal - Login")" || fail "no login window: $(cat "$work/orendel.log")"
  xdotool windowactivate --sync "$login" 2>/dev/null || true
  xdotool type --delay 30 "$1"
  xdotool key Return
}
