#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Orendel and starts it. Arguments are passed
# on to the program (e.g. --data-dir DIR). With --vnc it runs on Qt's VNC
# platform at 127.0.0.1:5900 instead of the desktop.
set -euo pipefail
cd "$(dirname "$0")/.."

vnc=0
args=()
for argument in "$@"; do
  if [ "$argument" = "--vnc" ]; then vnc=1; else args+=("$argument"); fi
done

scripts/install-deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug --target orendel

if [ "$vnc" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Orendel needs a graphical desktop, and there is none here (DISPLAY and WAYLAND_DISPLAY are not set)."
  echo "It can run on Qt's VNC platform instead: connect a VNC viewer to 127.0.0.1:5900."
  answer=n
  if [ -t 0 ]; then
    read -r -p "Start Orendel on VNC at 127.0.0.1:5900 now? [y/N] " answer || answer=n
  else
    echo "To do so, run: scripts/run.sh --vnc"
  fi
  case "$answer" in
    y|Y|yes) vnc=1 ;;
    *) exit 1 ;;
  esac
fi

if [ "$vnc" -eq 1 ]; then
  echo "Orendel is on VNC at 127.0.0.1:5900 (stop it with Ctrl+C)."
  export QT_QPA_PLATFORM="vnc:addr=127.0.0.1:port=5900"
fi
exec build/debug/src/orendel "${args[@]}"
