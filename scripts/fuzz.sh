#!/usr/bin/env bash
# Builds the libFuzzer targets (in the sanitizer build, clang with ASan and UBSan) and runs each for
# a bounded time on a copy of its seed corpus.
#   scripts/fuzz.sh [SECONDS]                  build, then every target for SECONDS (default 30)
#   scripts/fuzz.sh --list                     the targets, one a line
#   scripts/fuzz.sh --build                    only build them
#   scripts/fuzz.sh --target NAME [SECONDS]    build and run one target
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
targets=(FuzzSaveReader FuzzSceneLoader FuzzLevelList FuzzAnalyticsQueue FuzzBuildList FuzzIncludeResolver)

build() {
  scripts/build.sh asan "$@" >/dev/null
}

run() {
  local t=$1 seconds=$2 work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  mkdir -p "$work/$t"
  cp tools/fuzz/corpus/"$t"/* "$work/$t/"
  # A crash, a sanitizer report or an escaped exception ends the run with a non-zero status. The
  # targets' own folders go in the work folder too (TMPDIR), so a run leaves nothing behind.
  if ! (cd "$work" && TMPDIR="$work" "$root/build-asan/bin/$t" -max_total_time="$seconds" -rss_limit_mb=4096 -max_len=65536 \
        -print_final_stats=1 "$work/$t" 2>"$work/$t.log"); then
    tail -n 60 "$work/$t.log"
    echo "fuzz target $t failed"
    return 1
  fi
  local units
  units=$(grep -E "stat::number_of_executed_units" "$work/$t.log" | grep -oE "[0-9]+$" || echo "?")
  echo "$t: ${seconds} s, $units inputs, no finding"
}

case "${1:-}" in
  --list) printf '%s\n' "${targets[@]}" ;;
  --build) build "${targets[@]}" ;;
  --target)
    t=${2:?--target needs a name}
    printf '%s\n' "${targets[@]}" | grep -qx "$t" || { echo "fuzz.sh: no target '$t'" >&2; exit 2; }
    build "$t"
    run "$t" "${3:-30}"
    ;;
  *)
    seconds=${1:-30}
    build "${targets[@]}"
    for t in "${targets[@]}"; do run "$t" "$seconds"; done
    ;;
esac
