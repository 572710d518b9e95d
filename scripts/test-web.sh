#!/usr/bin/env bash
# Builds the web version and plays it in headless Chromium through the DevTools protocol.
# Prints one line; exits non-zero on failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/build-web.sh >/dev/null
# Debian's python3 (the one python3-websockets is installed for), not another one on the PATH.
exec timeout 900 /usr/bin/python3 scripts/web/test_web.py build-web/dist
