#!/usr/bin/env python3
"""Writes the game's short sound effects into content/sounds/ (mono 16-bit 44.1 kHz WAV).

Everything is synthesised here from sine waves and noise, so the sounds are ours to ship.
Run from the repository root: python3 tools/gen-sounds.py
"""
import math
import random
import struct
import wave
from pathlib import Path

RATE = 44100
OUT = Path(__file__).resolve().parent.parent / "content" / "sounds"


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


def tone(freq_from, freq_to, seconds, volume=0.5, decay=8.0):
    n = int(RATE * seconds)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / n
        f = freq_from + (freq_to - freq_from) * t
        phase += 2 * math.pi * f / RATE
        env = math.exp(-decay * t) * min(1.0, i / 200)
        out.append(math.sin(phase) * env * volume)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def main():
    random.seed(7)
    # A soft UI tick.
    write("click", tone(1800, 1200, 0.05, 0.35, 10))
    # A shape landing on a finish platform: a bright two-note chime.
    write("finish", mix(tone(880, 880, 0.35, 0.3, 6), [0.0] * 2000 + tone(1320, 1320, 0.3, 0.3, 6)))
    # Coins counting up.
    write("coin", mix(tone(1568, 1568, 0.12, 0.3, 12), [0.0] * 1500 + tone(2093, 2093, 0.15, 0.25, 12)))
    # A wall breaking: filtered noise with a falling thump.
    noise, last = [], 0.0
    for i in range(int(RATE * 0.3)):
        last = last * 0.85 + random.uniform(-1, 1) * 0.15
        noise.append(last * math.exp(-10 * i / (RATE * 0.3)) * 1.5)
    write("break", mix(noise, tone(160, 60, 0.3, 0.5, 7)))
    # Winning a level: a rising arpeggio.
    arp = []
    for k, f in enumerate([523, 659, 784, 1047]):
        arp = mix(arp, [0.0] * int(RATE * 0.09 * k) + tone(f, f, 0.4, 0.25, 5))
    write("victory", arp)


if __name__ == "__main__":
    main()
