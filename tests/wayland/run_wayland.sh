#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Wayland test program under weston's headless backend, on Qt's
# Wayland platform.
#   run_wayland.sh PATH_TO_wayland_tests
# Exits 77 (skipped) when weston or Qt's Wayland platform is missing.
set -euo pipefail

program="$(readlink -f "$1")"
command -v weston >/dev/null || { echo "skipped: weston is not installed"; exit 77; }
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
  { echo "skipped: Qt's Wayland platform (qt6-wayland) is not installed"; exit 77; }

runtime="$(mktemp -d)"
chmod 700 "$runtime"
weston_pid=""
cleanup() {
  [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$runtime"
socket="orendel-wayland"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
  --width=1024 --height=768 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$runtime/weston.log"; echo "weston ended" >&2; exit 1; }
  sleep 0.1
done
[ -S "$runtime/$socket" ] || { cat "$runtime/weston.log"; echo "weston did not start" >&2; exit 1; }

unset DISPLAY
# Headless weston has no seat, and Qt 6.4's own Wayland text input then
# crashes at the first text cursor; the compose input method stands in.
WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose "$program"
