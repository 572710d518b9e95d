"""Browser figures of the web build, beside the desktop build on the same machine.

  first frame   page start (navigation) to the first drawn frame in headless Chromium, as the page
                prints it; median of several loads with a warm cache.
  level frame   the bot's level 1 (seed 1), the world's frame (engine, physics and the draw
                submission) timed with each build's own clock around World::runFrame: the browser
                build undrawn (?headless) against the desktop build headless, the same simulation
                frame for frame; and the browser build drawing with WebGL 2 for reference.

Run: /usr/bin/python3 bench/web_bench.py  (after scripts/build-web.sh and scripts/build.sh release)."""
import asyncio
import os
import re
import statistics
import subprocess
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "scripts", "web"))
import devtools  # noqa: E402

LOADS = 5
STATS = re.compile(r"frame stats: (\d+) frames, median ([\d.]+) ms, mean ([\d.]+) ms")


async def browser_figures(dist):
    server = devtools.Server(dist)
    profile = tempfile.mkdtemp(prefix="morphfall-web-bench-")
    browser = devtools.Browser(profile)
    try:
        page = await devtools.Page.connect(browser.page_socket_url())
        firsts = []
        for _ in range(LOADS):
            await page.navigate(server.url("index.html?seed=1"))
            line = await page.wait_for_line(r"^first frame drawn ", 120)
            if not line:
                raise RuntimeError("no first frame")
            firsts.append(float(line.split()[3]))
        runs = {}
        for name, query in (("browser headless", "headless&autoplay&levels=1&seed=1&frame-stats"),
                            ("browser drawn", "autoplay&levels=1&seed=1&frame-stats")):
            # A new profile folder each time would be slower to open; a fresh save is what matters.
            await page.navigate(server.url("not-the-game"))
            await page.evaluate("new Promise(r => { const q = indexedDB.deleteDatabase('/data'); q.onsuccess = q.onerror = () => r(true); })")
            await page.navigate(server.url("index.html?" + query))
            line = await page.wait_for_line(r"^frame stats: ", 300)
            if not line:
                raise RuntimeError(f"{name}: no frame stats: {page.lines()[-3:]}")
            runs[name] = STATS.search(line).groups()
        await page.close()
        return firsts, runs
    finally:
        browser.stop()
        server.stop()


def native_figures():
    data = tempfile.mkdtemp(prefix="morphfall-native-bench-")
    out = subprocess.run([os.path.join(root, "build", "bin", "morphfall"), "--headless", "--autoplay", "--levels", "1", "--seed", "1",
                          "--frame-stats", "--data-dir", data], capture_output=True, text=True, timeout=300).stdout
    m = STATS.search(out)
    if not m:
        raise RuntimeError("the desktop build printed no frame stats: " + out[-300:])
    return m.groups()


def main():
    dist = os.path.join(root, "build-web", "dist")
    firsts, runs = asyncio.run(browser_figures(dist))
    native = native_figures()
    print(f"first frame: median {statistics.median(firsts):.0f} ms over {LOADS} loads ({', '.join(f'{f:.0f}' for f in firsts)})")
    print(f"desktop headless: {native[0]} frames, median {native[1]} ms, mean {native[2]} ms")
    for name, (frames, median, mean) in runs.items():
        print(f"{name}: {frames} frames, median {median} ms, mean {mean} ms")
    h = runs["browser headless"]
    print(f"level frame, browser / desktop (engine and physics): median {float(h[1]) / float(native[1]):.2f}x, "
          f"mean {float(h[2]) / float(native[2]):.2f}x")


if __name__ == "__main__":
    main()
