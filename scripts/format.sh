#!/usr/bin/env bash
# Formats the C++ sources with .clang-format. Usage: scripts/format.sh [--check]
# --check changes nothing: it lists the files a format pass would change, with the number of lines,
# and fails when there is any.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is missing: scripts/setup.sh installs it" >&2; exit 2; }
# Untracked files count too, so a new file is formatted before its first commit.
mapfile -t listed < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
files=()
for f in "${listed[@]}"; do [ -f "$f" ] && files+=("$f"); done  # a deleted file is still listed until committed
if [ "${1:-}" != "--check" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format -i --style=file
  exit 0
fi
changed=0
lines=0
for f in "${files[@]}"; do
  n=$(clang-format --style=file "$f" | diff "$f" - | grep -c '^<' || true)
  if [ "$n" -gt 0 ]; then
    echo "$f: $n lines"
    changed=$((changed + 1))
    lines=$((lines + n))
  fi
done
echo "$changed of ${#files[@]} files, $lines lines would change"
[ "$changed" -eq 0 ]
