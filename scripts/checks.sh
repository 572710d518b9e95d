#!/usr/bin/env bash
# The checks beyond the unit tests, run by test.sh after ctest: content checks over the shipped
# files, every level played by the bot, a soak run, the sanitizer build of the whole suite, and a
# bounded fuzzing pass. Each prints its figures; the first failure stops the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bin=build/bin
# CI machines may have two cores; a fuller pass runs with FULL=1.
full=${FULL:-0}

echo "== content: assertion marks"
"$bin/check-asserts"
if [ -x "$bin/check-content" ]; then
  echo "== content: shop items"
  "$bin/check-content"
fi

echo "== levels: the bot wins each level, a bot that never slides loses"
timeout 1800 python3 scripts/check-levels.py --seeds 10

echo "== soak: the bot plays on and nothing leaks"
soak_levels=$([ "$full" = 1 ] && echo 500 || echo 60)
data=$(mktemp -d)
timeout 900 "$bin/morphfall" --headless --autoplay --soak --levels "$soak_levels" --seed 7 --data-dir "$data" | grep -E "^soak: [0-9]+ start|^soak: .*(error|ok|FAILED|grew|came back)|^played"
rm -rf "$data"

echo "== sanitizers: the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build.sh asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)" --timeout 1800

echo "== fuzzing"
scripts/fuzz.sh "$([ "$full" = 1 ] && echo 300 || echo 30)"
