#!/usr/bin/env python3
"""Draws the sprites of the prototype UI kit into content/sprites/protoui/.

Each picture is a few anti-aliased shapes (rounded rectangles, circles, a star) with vertical
gradients and soft shadows, written as an RGBA PNG. Only the standard library is used:

    python3 tools/gen-protoui-sprites.py            # writes content/sprites/protoui/*.png
    python3 tools/gen-protoui-sprites.py --out DIR  # somewhere else

Images are stretched to their rectangles without borders, so each is drawn at the size (in canvas
units of the 1080 x 1920 reference) at which the kit's template shows it. Names start with
"protoui_" because sprites are found by file stem anywhere in the content folder.
"""

import argparse
import math
import os
import struct
import zlib


def rgb(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


class Picture:
    """Straight-alpha RGBA floats, row 0 at the top."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def blend(self, x, y, colour, coverage):
        a = colour[3] * coverage
        if a <= 0:
            return
        p = self.px[y * self.width + x]
        out = a + p[3] * (1 - a)
        for i in range(3):
            p[i] = (colour[i] * a + p[i] * p[3] * (1 - a)) / out
        p[3] = out

    def fill(self, sdf, paint, bounds, soft=1.0):
        """Covers the pixels where sdf(x, y) < 0 (pixels, negative inside); soft blurs the edge."""
        x0, y0, x1, y1 = bounds
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        half = soft * 0.5 + 0.5
        for y in range(y0, y1):
            cy = y + 0.5
            for x in range(x0, x1):
                cx = x + 0.5
                d = sdf(cx, cy)
                if d >= half:
                    continue
                cov = min(1.0, max(0.0, 0.5 - d / soft))
                if soft > 1:
                    cov = cov * cov * (3 - 2 * cov)
                self.blend(x, y, paint(cx, cy), cov)

    def save(self, path):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            for x in range(self.width):
                raw.extend(int(round(max(0.0, min(1.0, c)) * 255)) for c in self.px[y * self.width + x])

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", header))
            f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
            f.write(chunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------------
# Shapes as signed distances


def rounded_box(cx, cy, hw, hh, r):
    def sdf(x, y):
        qx = abs(x - cx) - (hw - r)
        qy = abs(y - cy) - (hh - r)
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return sdf


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, thickness):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - thickness / 2


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def star(cx, cy, outer, inner, points=5):
    corners = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = -math.pi / 2 + i * math.pi / points
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))

    def sdf(x, y):
        # Distance to the polygon's edges, negative inside (even-odd rule).
        d = float("inf")
        inside = False
        n = len(corners)
        for i in range(n):
            ax, ay = corners[i]
            bx, by = corners[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(x - ax - ex * t, y - ay - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -d if inside else d
    return sdf


def vertical(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, (y - y0) / max(1.0, y1 - y0))


def flat(colour):
    return lambda x, y: colour


SHADOW = rgb("0B1030", 0.35)


# ---------------------------------------------------------------------------------------------
# Sprites


def panel(w, h):
    p = Picture(w, h)
    r = 56
    p.fill(rounded_box(w / 2, h / 2 + 8, w / 2 - 16, h / 2 - 20, r), flat(SHADOW), (0, 0, w, h), soft=18)
    p.fill(rounded_box(w / 2, h / 2, w / 2 - 20, h / 2 - 24, r), vertical(rgb("FFFFFF"), rgb("E8ECF8"), 24, h - 24), (0, 0, w, h))
    return p


def button(w, h, top, bottom, edge):
    p = Picture(w, h)
    r = h / 2 - 14
    p.fill(rounded_box(w / 2, h / 2 + 8, w / 2 - 10, h / 2 - 14, r), flat(edge), (0, 0, w, h))
    p.fill(rounded_box(w / 2, h / 2, w / 2 - 10, h / 2 - 14, r), vertical(top, bottom, 14, h - 22), (0, 0, w, h))
    # A soft highlight across the upper half reads as a raised, glossy key.
    p.fill(rounded_box(w / 2, h * 0.34, w / 2 - 34, h * 0.12, h * 0.12), flat((1, 1, 1, 0.22)), (0, 0, w, h))
    return p


def pill(w, h, colour):
    p = Picture(w, h)
    p.fill(rounded_box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2), flat(colour), (0, 0, w, h))
    return p


def bar(w, h, top, bottom):
    p = Picture(w, h)
    p.fill(rounded_box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, h / 2 - 1), vertical(top, bottom, 0, h), (0, 0, w, h))
    return p


def coin(size):
    p = Picture(size, size)
    c = size / 2
    p.fill(circle(c, c + 3, c - 4), flat(rgb("B8860B")), (0, 0, size, size))
    p.fill(circle(c, c, c - 4), vertical(rgb("FFE27A"), rgb("F5A300"), 4, size - 4), (0, 0, size, size))
    p.fill(ring(c, c, c * 0.62, size * 0.06), flat(rgb("D98E00", 0.8)), (0, 0, size, size))
    p.fill(star(c, c, c * 0.36, c * 0.16), flat(rgb("FFF3C4")), (0, 0, size, size))
    return p


def big_star(size):
    p = Picture(size, size)
    c = size / 2
    p.fill(star(c, c + 6, c - 8, c * 0.45), flat(SHADOW), (0, 0, size, size), soft=10)
    p.fill(star(c, c, c - 10, c * 0.45), vertical(rgb("FFE57F"), rgb("FF9F00"), 10, size - 10), (0, 0, size, size))
    return p


def hand(w, h):
    """A pointing hand seen from the back: fingertip at the top centre, where the touch is."""
    p = Picture(w, h)
    skin_top, skin_bottom, outline = rgb("FFFFFF"), rgb("DCE3F2"), rgb("2B2F4A")
    tip = w * 0.34
    shape = union(
        rounded_box(tip, h * 0.34, w * 0.10, h * 0.28, w * 0.10),  # index finger, pointing up
        rounded_box(w * 0.53, h * 0.55, w * 0.09, h * 0.09, w * 0.09),  # folded fingers, stepping down
        rounded_box(w * 0.70, h * 0.59, w * 0.085, h * 0.085, w * 0.085),
        rounded_box(w * 0.84, h * 0.64, w * 0.075, h * 0.075, w * 0.075),
        rounded_box(w * 0.58, h * 0.77, w * 0.32, h * 0.17, w * 0.16),  # back of the hand
        rounded_box(w * 0.20, h * 0.70, w * 0.13, h * 0.07, w * 0.07),  # thumb across the front
    )
    p.fill(lambda x, y: shape(x - 4, y - 6), flat(SHADOW), (0, 0, w, h), soft=10)
    p.fill(lambda x, y: shape(x, y) - 5, flat(outline), (0, 0, w, h))
    p.fill(shape, vertical(skin_top, skin_bottom, 0, h), (0, 0, w, h))
    p.fill(ring(tip, h * 0.09, w * 0.16, 5), flat(rgb("FFFFFF", 0.7)), (0, 0, w, h))
    return p


SPRITES = {
    "protoui_panel": lambda: panel(800, 640),
    "protoui_button_green": lambda: button(460, 150, rgb("6EF0A0"), rgb("1DB954"), rgb("128A3C")),
    "protoui_button_orange": lambda: button(460, 150, rgb("FFC858"), rgb("FF8A00"), rgb("C26400")),
    "protoui_pill": lambda: pill(300, 100, rgb("1A1F3C", 0.55)),
    "protoui_coin": lambda: coin(84),
    "protoui_star": lambda: big_star(220),
    "protoui_bar_back": lambda: bar(620, 52, rgb("1A1F3C", 0.6), rgb("1A1F3C", 0.45)),
    "protoui_bar_segment": lambda: bar(196, 36, rgb("8CFFBE"), rgb("19C46A")),
    "protoui_hand": lambda: hand(160, 210),
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "content", "sprites", "protoui"))
    parser.add_argument("names", nargs="*", help="only these sprites")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in SPRITES.items():
        if args.names and name not in args.names:
            continue
        path = os.path.join(args.out, name + ".png")
        make().save(path)
        print(path)


if __name__ == "__main__":
    main()
