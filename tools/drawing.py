"""What the sprite tools draw with: a straight-alpha RGBA picture that covers shapes given as signed
distance fields (in pixels, negative inside) with anti-aliased or blurred edges and writes itself
as a PNG, the shapes, and the colour helpers. Standard library only.

    from drawing import Picture, circle, rounded_box, vertical
    pic = Picture(64, 64)
    pic.fill(circle(32, 32, 24), vertical(TOP, BOTTOM, 8, 56))
    pic.save("dot.png")
"""

import math
import struct
import zlib

# ---------------------------------------------------------------------------------------------
# Colours: (r, g, b, a) floats from 0 to 1


def hex_colour(text, alpha=1.0):
    """"#RRGGBB" or "#RRGGBBAA" (the two last digits then win over alpha)."""
    text = text.lstrip("#")
    r, g, b = (int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))
    if len(text) == 8:
        alpha = int(text[6:8], 16) / 255
    return (r, g, b, alpha)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def with_alpha(c, alpha):
    return (c[0], c[1], c[2], alpha)


WHITE = (1.0, 1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0, 1.0)


# ---------------------------------------------------------------------------------------------
# The picture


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
        out_a = a + p[3] * (1 - a)
        for i in range(3):
            p[i] = (colour[i] * a + p[i] * p[3] * (1 - a)) / out_a
        p[3] = out_a

    def fill(self, sdf, paint, bounds=None, soft=1.0, smooth=True):
        """Covers the pixels inside sdf within bounds (x0, y0, x1, y1; the whole picture when
        none). paint is a colour or a function of (x, y) giving one. soft widens the edge to a blur
        of that many pixels (shadows, glows); a smooth blur eases in and out, a plain one is a
        straight ramp."""
        x0, y0, x1, y1 = bounds or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        constant = not callable(paint)
        ease = smooth and soft > 1
        for y in range(y0, y1):
            cy = y + 0.5
            for x in range(x0, x1):
                cx = x + 0.5
                cov = 0.5 - sdf(cx, cy) / soft
                if cov <= 0:
                    continue
                if cov > 1:
                    cov = 1.0
                if ease:
                    cov = cov * cov * (3 - 2 * cov)
                self.blend(x, y, paint if constant else paint(cx, cy), cov)

    def png(self):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            for x in range(self.width):
                raw.extend(int(round(max(0.0, min(1.0, c)) * 255)) for c in self.px[y * self.width + x])

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.png())


# ---------------------------------------------------------------------------------------------
# Shapes as signed distances (pixels; negative inside)


def rounded_box(cx, cy, hw, hh, r):
    """A box of half-width hw and half-height hh with corners of radius r."""
    def sdf(x, y):
        qx = abs(x - cx) - (hw - r)
        qy = abs(y - cy) - (hh - r)
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return sdf


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, thickness):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - thickness / 2


def polygon(points):
    """Any simple polygon, given clockwise or not."""
    n = len(points)

    def sdf(x, y):
        d = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -d if inside else d
    return sdf


def star(cx, cy, outer, inner, tips=5, turn=-90):
    """A star of `tips` points, the first at `turn` degrees (straight up by default)."""
    pts = []
    for i in range(tips * 2):
        a = math.radians(turn + i * 180 / tips)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


# ---------------------------------------------------------------------------------------------
# Paints


def solid(colour):
    return lambda x, y: colour


def vertical(top, bottom, y0, y1):
    """top at y0 to bottom at y1, held beyond them."""
    return lambda x, y: mix(top, bottom, min(1.0, max(0.0, (y - y0) / max(1.0, y1 - y0))))


def sprite_tool(description, sprites, default_out):
    """The command line of a sprite tool: writes every picture of sprites (name -> maker) as
    default_out/NAME.png, or only the names given, and prints each path it writes."""
    import argparse
    import os
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", default=default_out)
    parser.add_argument("names", nargs="*", help="only these sprites")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in sprites.items():
        if args.names and name not in args.names:
            continue
        path = os.path.join(args.out, name + ".png")
        make().save(path)
        print(path)
