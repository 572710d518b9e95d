"""Browser figures of the web build, beside the desktop build on the same machine.

  first frame   page start (navigation) to the first drawn frame in headless Chromium, as the page
                prints it; median of several loads with a warm cache.
  level play    level 1 (seed 1) played by the bot from the start menu to the level's end, with the
                group grown to 200 shapes as the level-play benchmark grows it, and with the level's
                own group: the browser build undrawn (?headless) runs every frame at once and reads
                performance.now() before the first and after the last, so the clock's tenth of a
                millisecond is nothing against the whole; the desktop figure is LevelPlayBench's
                PlayLevel/0/200 (and /0/0) in CPU time of the playing thread, in the same run, and the
                desktop program on the same options in wall time for reference. The browser's figure
                is wall time: the median of several plays, and the fastest, which a loaded machine
                inflates least.

Run: /usr/bin/python3 bench/web_bench.py  (after scripts/build-web.sh and scripts/build.sh release)."""
import asyncio
import json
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
PLAYS = 5
FRAME_SECONDS = 1 / 60
PLAY = re.compile(r"level play: (\d+) frames .*?, (\d+) shapes at the start, (\d+) at peak, ([\d.]+) ms, ([\d.]+) ms a frame")
GROUPS = (200, 0)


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
        plays = {g: [] for g in GROUPS}
        for _ in range(PLAYS):
            for group in GROUPS:
                # A fresh save each time: the bot plays level 1, as the desktop benchmark's first launch does.
                await page.navigate(server.url("not-the-game"))
                await page.evaluate("new Promise(r => { const q = indexedDB.deleteDatabase('/data'); q.onsuccess = q.onerror = () => r(true); })")
                await page.navigate(server.url(f"index.html?headless&autoplay&levels=1&seed=1&frame-stats&group={group}"))
                line = await page.wait_for_line(r"^level play: ", 600)
                if not line:
                    raise RuntimeError(f"group {group}: no level play figure: {page.lines()[-3:]}")
                plays[group].append(PLAY.search(line).groups())
        await page.close()
        return firsts, plays
    finally:
        browser.stop()
        server.stop()


def native_bench():
    """LevelPlayBench's PlayLevel/0/200 and /0/0: CPU milliseconds a frame, frames, peak group."""
    out = subprocess.run([os.path.join(root, "build", "bin", "LevelPlayBench"), "--benchmark_filter=PlayLevel/0/(200|0)/",
                          "--benchmark_format=json"], capture_output=True, text=True, timeout=900).stdout
    figures = {}
    for b in json.loads(out)["benchmarks"]:
        group = int(b["name"].split("/")[2])
        figures[group] = (1000 * FRAME_SECONDS / b["game_s_per_cpu_s"], int(b["frames"]), int(b["shapes_peak"]))
    return figures


def native_program(group):
    data = tempfile.mkdtemp(prefix="morphfall-native-bench-")
    out = subprocess.run([os.path.join(root, "build", "bin", "morphfall"), "--headless", "--autoplay", "--levels", "1", "--seed", "1",
                          "--frame-stats", "--group", str(group), "--data-dir", data], capture_output=True, text=True, timeout=300).stdout
    m = PLAY.search(out)
    if not m:
        raise RuntimeError("the desktop program printed no level play figure: " + out[-300:])
    return m.groups()


def main():
    dist = os.path.join(root, "build-web", "dist")
    firsts, plays = asyncio.run(browser_figures(dist))
    bench = native_bench()
    print(f"first frame: median {statistics.median(firsts):.0f} ms over {LOADS} loads ({', '.join(f'{f:.0f}' for f in firsts)})")
    for group in GROUPS:
        name = f"{group} shapes" if group else "the level's own group"
        runs = plays[group]
        browser_ms = statistics.median(float(r[4]) for r in runs)
        # The browser's clock is wall time: on a shared machine the fastest play is the least loaded.
        fastest = min(float(r[4]) for r in runs)
        cpu_ms, frames, peak = bench[group]
        program = native_program(group)
        print(f"level 1 with {name}:")
        print(f"  browser: {', '.join(f'{float(r[4]):.4f}' for r in runs)} ms a frame over {', '.join(r[0] for r in runs)} frames "
              f"(peak {runs[0][2]} shapes); median {browser_ms:.4f} ms, fastest {fastest:.4f} ms")
        print(f"  LevelPlayBench PlayLevel/0/{group}: {cpu_ms:.4f} ms a frame in CPU time over {frames} frames (peak {peak} shapes)")
        print(f"  desktop program: {float(program[4]):.4f} ms a frame in wall time over {program[0]} frames (peak {program[2]} shapes)")
        print(f"  browser / desktop: median {browser_ms / cpu_ms:.2f}x, fastest {fastest / cpu_ms:.2f}x "
              f"(the median against the program's wall time {browser_ms / float(program[4]):.2f}x)")


if __name__ == "__main__":
    main()
