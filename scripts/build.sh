#!/usr/bin/env bash
# Configures once and rebuilds only what changed. Usage: scripts/build.sh PRESET [targets...]
set -euo pipefail
preset=${1:-release}; shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
dir=$(case "$preset" in release) echo build;; *) echo "build-$preset";; esac)
# ccache makes a rebuild after a small change, a second clone or another preset cheap; paths are
# taken relative to the checkout so two clones share one cache.
launcher=()
if command -v ccache >/dev/null 2>&1 && [ "${MORPHFALL_NO_CCACHE:-0}" != 1 ]; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
fi
if [ ! -f "$dir/build.ninja" ]; then
  cmake --preset "$preset" "${launcher[@]}" >/dev/null
fi
# MORPHFALL_JOBS caps the compile jobs when several builds share the machine.
jobs=${MORPHFALL_JOBS:-$(nproc)}
cmake --build "$dir" -j "$jobs" ${1:+--target "$@"}
