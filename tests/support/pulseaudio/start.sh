#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# start.sh RUNTIME_DIR: starts a private PulseAudio server for the audio tests,
# with its socket at RUNTIME_DIR/pulse/native. It always succeeds: when the
# server cannot start, the reason goes to RUNTIME_DIR/unavailable and the
# tests that need the server skip with that reason.
set -uo pipefail

runtime=$1
here=$(cd "$(dirname "$0")" && pwd)

"$here/stop.sh" "$runtime"
mkdir -p "$runtime/home"
chmod 0700 "$runtime"

unavailable() {
  echo "$1" > "$runtime/unavailable"
  echo "PulseAudio test server not started: $1"
  exit 0
}

command -v pulseaudio > /dev/null || unavailable "pulseaudio is not installed"
command -v pactl > /dev/null || unavailable "pactl (pulseaudio-utils) is not installed"

# The server gets its own home, so it reads no user configuration and leaves
# its cookie and state in the private directory.
cd "$runtime"
XDG_RUNTIME_DIR="$runtime" HOME="$runtime/home" \
  pulseaudio --daemonize=no --exit-idle-time=-1 -n -F "$here/server.pa" \
  > "$runtime/server.log" 2>&1 < /dev/null &
echo $! > "$runtime/server.pid"

export XDG_RUNTIME_DIR="$runtime" PULSE_SERVER="unix:$runtime/pulse/native"
for _ in $(seq 50); do
  if pactl info > /dev/null 2>&1; then
    echo "PulseAudio test server at $PULSE_SERVER"
    exit 0
  fi
  kill -0 "$(cat "$runtime/server.pid")" 2> /dev/null || break
  sleep 0.1
done
log=$(tail -n 3 "$runtime/server.log" 2> /dev/null | tr '\n' ' ')
"$here/stop.sh" "$runtime"
mkdir -p "$runtime"
unavailable "the server did not answer: $log"
