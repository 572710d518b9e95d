#!/usr/bin/env python3
"""Plays every level of the shipped level list with the autoplay bot, headless.

Each level must be won by the steering bot in at least 8 of 10 seeds, and lost by a bot that
never touches the screen in most seeds (the blend has to matter). The coins must reward play:
over every level and the first three seeds, a bot that takes the wrong form in 30 % of a level's
sections earns at most two thirds of what the steering bot earns, and no level's finish is so
short that the steering bot clears every platform of it in every seed (then a shape kept or lost
would not change the pay). Exit 1 when a level misses.

  scripts/check-levels.py [--seeds 10] [--bin build/bin/morphfall] [--content DIR] [--jobs N] [--verbose]

A run that has not ended after five minutes of game time counts as a run without a result (a
level with no finish or no fall zone never ends).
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
MISTAKES = 0.3
COIN_SEEDS = 3
# Five minutes of game time at the headless 60 frames a second; a shipped level ends in under one.
MAX_FRAMES = 5 * 60 * 60


def level_list(content):
    core = json.loads((content / "scenes/boot/core.json").read_text())
    for obj in core["objects"]:
        for comp in obj.get("components", []):
            if comp.get("type") == "HyperLoader":
                return sorted(comp.get("Levels", []), key=lambda e: e.get("order", 0))
    return []


def platform_count(scene_path):
    """Finish platforms in a level scene: the objects made from the platform template."""
    def walk(objs):
        for o in objs:
            yield o
            yield from walk(o.get("children", []))
    scene = json.loads(scene_path.read_text())
    return sum(1 for o in walk(scene.get("objects", [])) if o.get("instance") == "FinishPlatform")


def play(binary, content, level, seed, mode):
    """mode: "bot", "idle" or "mistakes". Returns (won or None when the run gave no result, coins)."""
    with tempfile.TemporaryDirectory(prefix="morphfall-level-check-") as data:
        Path(data, "GameModel.save").write_text(json.dumps({"Level": level}) if level else "{}")
        args = [binary, "--headless", "--autoplay", "--levels", "1", "--seed", str(seed), "--data-dir", data,
                "--content", str(content), "--frames", str(MAX_FRAMES)]
        if mode == "idle":
            args.append("--idle-bot")
        if mode == "mistakes":
            args += ["--bot-mistakes", str(MISTAKES)]
        try:
            out = subprocess.run(args, capture_output=True, text=True, timeout=120).stdout
        except subprocess.TimeoutExpired:
            return None, 0
        m = re.search(r"^level \d+: (won|lost), coins (-?\d+)", out, re.M)
        return ((m.group(1) == "won"), int(m.group(2))) if m else (None, 0)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--seeds", type=int, default=10, help="seeds each level is played with (default 10)")
    p.add_argument("--bin", default=str(ROOT / "build/bin/morphfall"), help="the program (default build/bin/morphfall)")
    p.add_argument("--content", default=str(ROOT / "content"), help="the content folder whose levels are played")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="runs played at once (default: one per core)")
    p.add_argument("--verbose", action="store_true", help="a line for every level, not only the failing ones")
    a = p.parse_args()
    content = Path(a.content).resolve()
    levels = level_list(content)
    n = len(levels)
    if n == 0:
        print("check-levels: the boot scene lists no levels")
        return 1
    build = json.loads((content / "scenes/build.json").read_text())["scenes"]
    coin_seeds = range(1, COIN_SEEDS + 1)
    jobs = [(lvl, s, mode) for lvl in range(n) for s in range(1, a.seeds + 1) for mode in ("bot", "idle")]
    jobs += [(lvl, s, "mistakes") for lvl in range(n) for s in coin_seeds]
    jobs += [(lvl, s, "bot") for lvl in range(n) for s in coin_seeds if s > a.seeds]
    results = {}
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for (lvl, s, mode), got in zip(jobs, pool.map(lambda j: play(a.bin, content, *j), jobs)):
            results[(lvl, s, mode)] = got
    failed = False
    good_coins = wrong_coins = 0
    total_wins = total_losses = 0
    for lvl in range(n):
        bot = [results[(lvl, s, "bot")] for s in range(1, a.seeds + 1)]
        idle = [results[(lvl, s, "idle")] for s in range(1, a.seeds + 1)]
        wrong = [results[(lvl, s, "mistakes")] for s in coin_seeds]
        good = [results[(lvl, s, "bot")] for s in coin_seeds]
        bot_wins = sum(1 for w, _ in bot if w)
        idle_losses = sum(1 for w, _ in idle if w is False)
        broken = sum(1 for w, _ in bot + idle + wrong if w is None)
        platforms = platform_count(content / build[levels[lvl]["ix"]])
        full_pay = (1 << (min(platforms, 30) + 1)) - 2
        cleared_always = platforms > 0 and all(c >= full_pay for _, c in bot)
        total_wins += bot_wins
        total_losses += idle_losses
        good_coins += sum(c for _, c in good)
        wrong_coins += sum(c for _, c in wrong)
        ok = (bot_wins >= (8 * a.seeds + 9) // 10 and idle_losses * 2 > a.seeds and broken == 0
              and not cleared_always)
        failed |= not ok
        # A passing level keeps quiet: the closing line carries the figures.
        if not ok or a.verbose:
            print(f"level {lvl + 1:2d}: bot won {bot_wins}/{a.seeds}, idle bot lost {idle_losses}/{a.seeds}, "
                  f"coins {'/'.join(str(c) for _, c in good)} (with mistakes {'/'.join(str(c) for _, c in wrong)}) "
                  f"of {full_pay}"
                  f"{', every run clears the whole finish' if cleared_always else ''}"
                  f"{', ' + str(broken) + ' runs without a result (a level with no finish or no fall zone never ends)' if broken else ''}"
                  f"  {'ok' if ok else 'FAILED'}")
    coins_ok = good_coins > 0 and wrong_coins * 3 <= good_coins * 2
    failed |= not coins_ok
    if not coins_ok or a.verbose:
        print(f"coins over seeds 1 to {COIN_SEEDS}: {good_coins} steering, {wrong_coins} with {MISTAKES:.0%} of the "
              f"sections in the wrong form, at most two thirds of it  {'ok' if coins_ok else 'FAILED'}")
    runs = n * a.seeds
    ratio = wrong_coins / good_coins if good_coins else 0
    print(f"check-levels: {n} levels x {a.seeds} seeds: bot won {total_wins}/{runs}, idle bot lost {total_losses}/{runs}, "
          f"coins with mistakes {ratio:.2f} of steering; " + ("FAILED" if failed else "ok"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
