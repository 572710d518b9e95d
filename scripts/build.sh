#!/usr/bin/env bash
# Configures once and rebuilds only what changed. Usage: scripts/build.sh PRESET [targets...]
set -euo pipefail
preset=${1:-release}; shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
dir=$(case "$preset" in release) echo build;; *) echo "build-$preset";; esac)
if [ ! -f "$dir/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
jobs=$(nproc)
cmake --build "$dir" -j "$jobs" ${1:+--target "$@"}
