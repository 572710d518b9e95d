#!/usr/bin/env bash
# Sets everything up, builds and tests.
#   ./test.sh          before a commit: build, unit and end-to-end tests, content checks, the level
#                      check on three seeds
#   ./test.sh --full   what CI runs: all of the above, the level check on ten seeds, the soak, the
#                      whole suite under the sanitizers, a bounded fuzzing pass and, where the web
#                      build exists, its browser test
# Each step prints one line; a failing step prints what it said. The last line is
# "N passed, N failed", counting every test and check that ran.
set -uo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"

full=0
for arg in "$@"; do
  case "$arg" in
    --full) full=1 ;;
    -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "test.sh: unknown option '$arg' (use --full or nothing)" >&2; exit 2 ;;
  esac
done

logs="$root/build/test-logs"
mkdir -p "$logs"
rm -f "$logs"/*.log
passed=0
failed=0
start=$SECONDS

# A test that needs a display starts its own; none of the others touches one.
unset DISPLAY

finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit $?
}

# step NAME COMMAND...: runs the command with its output in a log; one line when it passes, its
# log's tail when it fails. The figures line of a check is its last output line.
step() {
  local name=$1; shift
  local log="$logs/${name//[^A-Za-z0-9_-]/_}.log" t0=$SECONDS
  if "$@" >"$log" 2>&1; then
    passed=$((passed + 1))
    local figures=""
    case "$name" in setup|build*) ;; *) figures=$(tail -n 1 "$log" | cut -c1-110) ;; esac
    printf 'ok      %-22s %4ds  %s\n' "$name" $((SECONDS - t0)) "$figures"
    return 0
  fi
  failed=$((failed + 1))
  printf 'FAILED  %-22s %4ds  (log: %s)\n' "$name" $((SECONDS - t0)) "${log#"$root"/}"
  tail -n 40 "$log" | sed 's/^/  | /'
  return 1
}

# suite NAME BUILD_DIR [ctest args...]: every test of a build counts on its own.
suite() {
  local name=$1 dir=$2; shift 2
  local log="$logs/$name.log" t0=$SECONDS
  ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" "$@" >"$log" 2>&1
  local rc=$?
  local line total fails
  line=$(grep -E "tests passed, [0-9]+ tests? failed out of [0-9]+" "$log" | tail -n 1)
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  fails=$(sed -E 's/.*, ([0-9]+) tests? failed.*/\1/' <<<"$line")
  if [ -z "$line" ] || [ -z "$total" ]; then
    failed=$((failed + 1))
    printf 'FAILED  %-22s %4ds  ctest gave no result (log: %s)\n' "$name" $((SECONDS - t0)) "${log#"$root"/}"
    tail -n 40 "$log" | sed 's/^/  | /'
    return 1
  fi
  passed=$((passed + total - fails))
  failed=$((failed + fails))
  if [ "$rc" -eq 0 ] && [ "$fails" -eq 0 ]; then
    printf 'ok      %-22s %4ds  %s tests\n' "$name" $((SECONDS - t0)) "$total"
    return 0
  fi
  printf 'FAILED  %-22s %4ds  %s of %s tests failed (log: %s)\n' "$name" $((SECONDS - t0)) "$fails" "$total" "${log#"$root"/}"
  # The failing tests' own output, without the lines of the ones that passed.
  grep -vE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' "$log" | grep -vE '^(Test project|Constructing|Updating|Checking|Start )' \
    | tail -n 120 | sed 's/^/  | /'
  [ "$fails" -eq 0 ] && failed=$((failed + 1))
  return 1
}

soak() {
  local levels=$1 data out
  data=$(mktemp -d)
  out=$(timeout 900 build/bin/morphfall --headless --autoplay --soak --levels "$levels" --seed 7 --data-dir "$data" 2>&1)
  local rc=$?
  rm -rf "$data"
  if [ "$rc" -ne 0 ] || ! grep -q "^soak: .*; ok$" <<<"$out"; then
    grep -E "^soak: .*(error|FAILED|grew|came back)|^played|^final" <<<"$out"
    echo "soak: exit status $rc"
    return 1
  fi
  echo "soak: $(grep -E '^played' <<<"$out"); $(grep -E '^soak: [0-9]+ start menus' <<<"$out" | sed 's/^soak: //')"
}

step setup scripts/setup.sh || finish
step "build release" scripts/build.sh release || finish
suite "tests" build --timeout 900
step check-asserts build/bin/check-asserts
step check-content build/bin/check-content
step format scripts/format.sh --check
if [ "$full" = 1 ]; then
  step check-levels timeout 1800 python3 scripts/check-levels.py --seeds 10
  step soak soak 60
  # One clang build serves both: the suite under ASan and UBSan, and the coverage-guided fuzzers.
  if step "build sanitizers" scripts/build.sh asan; then
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      suite "tests sanitizers" build-asan --timeout 1800
    for target in $(scripts/fuzz.sh --list); do
      step "fuzz $target" scripts/fuzz.sh --target "$target" 30
    done
  fi
  if [ -x scripts/test-web.sh ]; then
    step "web" scripts/test-web.sh
  fi
else
  step check-levels timeout 900 python3 scripts/check-levels.py --seeds 3
fi
echo "took $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s; logs in build/test-logs/"
finish
