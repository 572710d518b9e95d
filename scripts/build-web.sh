#!/usr/bin/env bash
# Builds the browser version into build-web/dist/ (index.html and what it loads). The first run
# fetches Bullet's Debian source and builds the toolchain's libraries; later runs rebuild only
# what changed. Usage: scripts/build-web.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/setup-web.sh

out=build-web
mkdir -p "$out"
# The optimiser of Debian's emscripten needs Debian's node modules.
export NODE_PATH=/usr/share/nodejs

# Bullet from Debian's source package: the version the desktop build links.
bullet=$(find "$out/bullet" -maxdepth 1 -type d -name 'bullet-*' 2>/dev/null | head -n 1 || true)
if [ -z "$bullet" ] || [ ! -f "$bullet/src/btBulletDynamicsCommon.h" ]; then
  rm -rf "$out/bullet"
  mkdir -p "$out/bullet"
  (cd "$out/bullet" && apt-get source -qq bullet >/dev/null 2>&1) || {
    echo "error: apt-get source bullet failed (does apt have a deb-src entry? scripts/setup-web.sh adds one)" >&2
    exit 1
  }
  bullet=$(find "$out/bullet" -maxdepth 1 -type d -name 'bullet-*' | head -n 1)
fi

if [ ! -f "$out/cmake/build.ninja" ]; then
  emcmake cmake -S . -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMORPHFALL_BULLET_SOURCE="$root/$bullet" >/dev/null
fi
# MORPHFALL_JOBS caps the compile jobs when several builds share the machine.
cmake --build "$out/cmake" -j "${MORPHFALL_JOBS:-$(nproc)}" --target morphfall

dist="$out/dist"
rm -rf "$dist"
mkdir -p "$dist"
cp web/index.html "$dist/"
cp "$out/cmake/bin/morphfall.js" "$out/cmake/bin/morphfall.wasm" "$out/cmake/bin/morphfall.data" "$dist/"

# What a phone downloads: each file as served, and compressed as a web server would send it.
total=0; total_gz=0; total_br=0
printf '%-16s %10s %10s %10s\n' file bytes gzip brotli
for f in "$dist"/*; do
  b=$(stat -c %s "$f")
  gz=$(gzip -9 -c "$f" | wc -c)
  br=$(brotli -q 11 -c "$f" | wc -c)
  total=$((total + b)); total_gz=$((total_gz + gz)); total_br=$((total_br + br))
  printf '%-16s %10d %10d %10d\n' "$(basename "$f")" "$b" "$gz" "$br"
done
printf '%-16s %10d %10d %10d\n' total "$total" "$total_gz" "$total_br"
limit=$((15 * 1024 * 1024))
if [ "$total" -gt "$limit" ]; then
  echo "error: the page is $total bytes, over the 15 MB it must stay under" >&2
  exit 1
fi
echo "built $dist/index.html"
