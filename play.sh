#!/usr/bin/env bash
# Sets everything up, builds and plays. With no display the bot plays a few levels headless.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
scripts/setup.sh
scripts/build.sh release morphfall
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/morphfall "$@"
else
  echo "No display found: the bot plays five levels headless."
  exec build/bin/morphfall --headless --autoplay --levels 5 "$@"
fi
