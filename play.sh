#!/usr/bin/env bash
# Sets everything up, builds and plays. With no display the bot plays a few levels headless.
# ./play.sh --web builds the browser version and serves it on http://127.0.0.1:8080
# (MORPHFALL_WEB_BIND=0.0.0.0 to reach it from a phone on the same network).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
if [ "${1:-}" = "--web" ]; then
  shift
  scripts/build-web.sh
  bind=${MORPHFALL_WEB_BIND:-127.0.0.1}
  port=${MORPHFALL_WEB_PORT:-8080}
  echo "Morphfall is served on http://127.0.0.1:$port/ (Ctrl-C stops it)"
  if [ "$bind" != 127.0.0.1 ]; then
    for ip in $(hostname -I 2>/dev/null); do echo "  from a phone on this network: http://$ip:$port/"; done
  fi
  exec /usr/bin/python3 -m http.server --bind "$bind" "$port" --directory build-web/dist
fi
scripts/setup.sh
scripts/build.sh release morphfall
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/morphfall "$@"
else
  echo "No display found: the bot plays five levels headless."
  exec build/bin/morphfall --headless --autoplay --levels 5 "$@"
fi
