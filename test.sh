#!/usr/bin/env bash
# Sets everything up, builds, and runs every test suite and content check.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
scripts/setup.sh
scripts/build.sh release
# A test that needs a display starts its own Xvfb; none of the others touches one.
unset DISPLAY
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 900
if [ -x scripts/checks.sh ]; then
  scripts/checks.sh
fi
