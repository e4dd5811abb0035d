#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time from starting the program to its login window on screen, under Xvfb,
# over several runs:  bench/startup.sh PATH_TO_ORENDEL [RUNS]
set -euo pipefail
program="$(readlink -f "$1")"
runs="${2:-10}"
work="$(mktemp -d)"
export USER="orendel-bench-$$"
# The first display number that no X server holds.
for number in $(seq 90 400); do
  [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || break
done
display=":$number"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$program" --data-dir "$work/User" >/dev/null 2>&1 &
  pid=$!
  deadline=$(( start + 10000000000 ))
  until xdotool search --onlyvisible --name '^Orendal - Login$' >/dev/null 2>&1; do
    [ "$(date +%s%N)" -lt "$deadline" ] || { echo "no login window within 10 s" >&2; exit 1; }
    sleep 0.005
  done
  end=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  times+=($(( (end - start) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start-up to the login window: median ${sorted[$(( runs / 2 ))]} ms (runs: ${times[*]})"
