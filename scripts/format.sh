#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Formats every tracked C++ source file with the repository's .clang-format.
#   scripts/format.sh           rewrites the files in place
#   scripts/format.sh --check   changes nothing; lists the files that differ
#                               from their formatted form and fails if any do
# CLANG_FORMAT names another clang-format binary.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format="${CLANG_FORMAT:-clang-format}"

case "${1:-}" in
  "") check=false ;;
  --check) check=true ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
command -v "$clang_format" >/dev/null || { echo "$clang_format is not installed" >&2; exit 2; }

mapfile -d '' files < <(git ls-files -z -- '*.h' '*.cpp')
if ! $check; then
  [ ${#files[@]} -eq 0 ] || "$clang_format" -i -- "${files[@]}"
  exit 0
fi

differing=()
for file in "${files[@]}"; do
  "$clang_format" --dry-run -Werror -- "$file" >/dev/null 2>&1 || differing+=("$file")
done
if [ ${#differing[@]} -gt 0 ]; then
  echo "These files differ from their clang-format form (run scripts/format.sh):" >&2
  printf '  %s\n' "${differing[@]}" >&2
  exit 1
fi
echo "All ${#files[@]} files are formatted."
