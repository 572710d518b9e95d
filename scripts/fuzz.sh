#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on a copy of its seed
# corpus. Usage: scripts/fuzz.sh [seconds per target, default 30]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-30}
targets=(FuzzSaveReader FuzzSceneLoader FuzzLevelList FuzzAnalyticsQueue)
[ -f build-fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  cp tools/fuzz/corpus/"$t"/* "$work/$t/"
  echo "fuzzing $t for ${seconds}s"
  # A crash, a sanitizer report or an escaped exception ends the run with a non-zero status.
  (cd "$work" && "$root/build-fuzz/bin/$t" -max_total_time="$seconds" -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 "$work/$t" 2>"$work/$t.log") || {
    tail -n 60 "$work/$t.log"
    echo "fuzz target $t failed" >&2
    exit 1
  }
  grep -E "stat::number_of_executed_units" "$work/$t.log" | sed "s/^/  $t: /" || true
done
