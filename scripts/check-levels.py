#!/usr/bin/env python3
"""Plays every level of the shipped level list with the autoplay bot, headless.

Each level must be won by the steering bot in at least 8 of 10 seeds, and lost by a bot that
never touches the screen in most seeds (the blend has to matter). Exit 1 when a level misses.

  scripts/check-levels.py [--seeds 10] [--bin build/bin/morphfall] [--jobs N] [--verbose]
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def level_count():
    core = json.loads((ROOT / "content/scenes/boot/core.json").read_text())
    for obj in core["objects"]:
        for comp in obj.get("components", []):
            if comp.get("type") == "HyperLoader":
                return len(comp.get("Levels", []))
    return 0


def play(binary, level, seed, idle):
    with tempfile.TemporaryDirectory(prefix="morphfall-level-check-") as data:
        Path(data, "GameModel.save").write_text(json.dumps({"Level": level}) if level else "{}")
        args = [binary, "--headless", "--autoplay", "--levels", "1", "--seed", str(seed), "--data-dir", data]
        if idle:
            args.append("--idle-bot")
        try:
            out = subprocess.run(args, capture_output=True, text=True, timeout=120).stdout
        except subprocess.TimeoutExpired:
            return level, seed, idle, None
        m = re.search(r"^level \d+: (won|lost)", out, re.M)
        return level, seed, idle, (m.group(1) == "won") if m else None


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--seeds", type=int, default=10)
    p.add_argument("--bin", default=str(ROOT / "build/bin/morphfall"))
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    p.add_argument("--verbose", action="store_true", help="a line for every level, not only the failing ones")
    a = p.parse_args()
    n = level_count()
    if n == 0:
        print("check-levels: the boot scene lists no levels")
        return 1
    jobs = [(lvl, s, idle) for lvl in range(n) for s in range(1, a.seeds + 1) for idle in (False, True)]
    results = {}
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for lvl, s, idle, won in pool.map(lambda j: play(a.bin, *j), jobs):
            results.setdefault((lvl, idle), []).append(won)
    failed = False
    total_wins = total_losses = 0
    for lvl in range(n):
        bot = results[(lvl, False)]
        idle = results[(lvl, True)]
        bot_wins = sum(1 for w in bot if w)
        idle_losses = sum(1 for w in idle if w is False)
        broken = sum(1 for w in bot + idle if w is None)
        total_wins += bot_wins
        total_losses += idle_losses
        ok = bot_wins >= (8 * a.seeds + 9) // 10 and idle_losses * 2 > a.seeds and broken == 0
        failed |= not ok
        # A passing level keeps quiet: the closing line carries the figures.
        if not ok or a.verbose:
            print(f"level {lvl + 1:2d}: bot won {bot_wins}/{a.seeds}, idle bot lost {idle_losses}/{a.seeds}"
                  f"{', ' + str(broken) + ' runs without a result' if broken else ''}  {'ok' if ok else 'FAILED'}")
    runs = n * a.seeds
    print(f"check-levels: {n} levels x {a.seeds} seeds: bot won {total_wins}/{runs}, idle bot lost {total_losses}/{runs}; "
          + ("FAILED" if failed else "ok"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
