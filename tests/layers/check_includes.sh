#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that each library includes only what it links:
#   logic (core, records, alarms, sound, editor, security; no widgets/) sees no
#     windows, no adapters and no program;
#   the widget kit and the widgets/ folders see no adapters and no program;
#   the adapters in platform/ see no windows.
#   check_includes.sh SOURCE_DIR     (the src/ folder)
set -euo pipefail
src="$1"
status=0

# forbid PATTERN FILES...: reports every include in FILES that matches PATTERN.
forbid() {
  local pattern="$1"
  shift
  [ $# -gt 0 ] || return 0
  local found
  if found="$(grep -HnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$@")"; then
    echo "$found"
    status=1
  fi
}

files() {
  find "$@" -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort
}

mapfile -t logic < <(files "$src"/core "$src"/records "$src"/alarms "$src"/sound "$src"/editor \
  "$src"/security -not -path '*/widgets/*')
mapfile -t kit < <(files "$src"/ui "$src"/*/widgets)
mapfile -t adapters < <(files "$src"/platform)

forbid 'ui/|platform/|app/|[a-z]+/widgets/|QtWidgets|QWidget|QApplication' "${logic[@]}"
forbid 'platform/|app/' "${kit[@]}"
forbid 'ui/|app/|[a-z]+/widgets/|QtWidgets|QWidget|QApplication' "${adapters[@]}"

[ "$status" -eq 0 ] && echo "layers: ${#logic[@]} logic, ${#kit[@]} widget and ${#adapters[@]} adapter files include only their own layers"
exit "$status"
