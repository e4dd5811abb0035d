#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# stop.sh RUNTIME_DIR: stops the test server that start.sh started there and
# removes its directory.
set -uo pipefail

runtime=$1
if [ -f "$runtime/server.pid" ]; then
  pid=$(cat "$runtime/server.pid")
  if kill "$pid" 2> /dev/null; then
    for _ in $(seq 50); do
      kill -0 "$pid" 2> /dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2> /dev/null && kill -9 "$pid"
  fi
fi
rm -rf "$runtime"
exit 0
