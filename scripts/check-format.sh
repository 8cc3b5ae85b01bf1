#!/usr/bin/env bash
# Fails, naming the files, when clang-format would change any C++ file under src, tests or
# bench. `make format` rewrites them. Usage: scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
format="${CLANG_FORMAT:-clang-format}"
mapfile -t files < <(find src tests bench \( -name '*.h' -o -name '*.cpp' \) -type f | sort)
bad=()
for f in "${files[@]}"; do
  if ! "$format" --dry-run --Werror "$f" >/dev/null 2>&1; then
    bad+=("$f")
  fi
done
if [ ${#bad[@]} -ne 0 ]; then
  echo "clang-format would change ${#bad[@]} file(s) (run make format):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "format: ${#files[@]} files clean"
