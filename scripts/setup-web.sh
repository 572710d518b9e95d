#!/usr/bin/env bash
# Installs what the web build and its browser test need, only when something is missing. Kept apart
# from scripts/setup.sh because the compiler and the browser are large and the desktop build never
# uses them. Bullet's source comes from Debian's source package of the version the desktop links.
set -euo pipefail

PACKAGES=(emscripten nodejs chromium python3-websockets dpkg-dev brotli gzip)

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  SUDO=(sudo -n)
else
  SUDO=(false)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# apt-get source needs a deb-src twin of every deb entry.
need_src=0
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  need_src=1
fi

[ ${#missing[@]} -eq 0 ] && [ $need_src -eq 0 ] && exit 0
if [ "${SUDO[0]:-}" = false ]; then
  echo "error: the web build needs root or sudo to install: ${missing[*]} ${need_src:+(and a deb-src entry)}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if [ $need_src -eq 1 ] && [ -f /etc/apt/sources.list.d/debian.sources ]; then
  echo "Adding source entries for apt-get source"
  "${SUDO[@]}" sed -i 's/^Types: deb$/Types: deb deb-src/' /etc/apt/sources.list.d/debian.sources
fi
"${SUDO[@]}" apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
