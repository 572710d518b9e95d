#!/usr/bin/env python3
"""Draws the shop's pictures: a thumbnail for every shop item (and the unlock-progress pair for
each skin) from the colours in its asset under content/assets/shop/, and the pieces of the shop
screen (cards, tabs, buttons, icons). Only the standard library is used; shapes are signed
distance fields, so edges are smooth at any size.

    python3 tools/gen-item-sprites.py        # writes content/sprites/items/ and content/sprites/shop/
"""
import json
import math
import pathlib

from drawing import BLACK, WHITE, Picture, circle, hex_colour, mix, polygon, rounded_box, star, subtract, union, vertical, with_alpha

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "content" / "assets" / "shop"
ITEMS_OUT = ROOT / "content" / "sprites" / "items"
SHOP_OUT = ROOT / "content" / "sprites" / "shop"


def lighter(c, t):
    return mix(c, with_alpha(WHITE, c[3]), t)


def darker(c, t):
    return mix(c, with_alpha(BLACK, c[3]), t)


class Canvas(Picture):
    """The shop's pictures blur their edges in a straight ramp, and are written into folders made
    on the way."""

    def fill(self, sdf, paint, box=None, feather=1.0):
        super().fill(sdf, paint, box, feather, smooth=False)

    def save(self, path):
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(self.png())


# --- distance fields (negative inside, in pixels) --------------------------------------------

def ellipse(cx, cy, rx, ry):
    # Scaled circle distance: exact enough for soft shadows.
    s = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * s


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def ring(sdf, width):
    return lambda x, y: abs(sdf(x, y)) - width / 2.0


def grow(sdf, by):
    return lambda x, y: sdf(x, y) - by


def shaded(base, cx, cy, r):
    """A ball-like shading: light from the upper left, shade toward the lower right."""
    def paint(x, y):
        t = ((x - cx) + (y - cy)) / (2.0 * r)
        return lighter(base, 0.35 * max(0.0, -t)) if t < 0 else darker(base, 0.28 * min(1.0, t))
    return paint


def shadow(c, cx, cy, rx, ry, alpha=0.22):
    c.fill(ellipse(cx, cy, rx, ry), with_alpha(BLACK, alpha), (cx - rx - 12, cy - ry - 12, cx + rx + 12, cy + ry + 12), feather=14.0)


# --- item pictures ---------------------------------------------------------------------------

SIZE = 256


def skin_picture(colour_a, colour_b, silhouette=False):
    c = Canvas(SIZE, SIZE)
    ball = (100.0, 108.0, 74.0)
    tip = (168.0, 160.0, 64.0, 30.0)
    shadow(c, 132, 226, 92, 14)
    if silhouette:
        body = with_alpha(hex_colour("#2B2F4A"), 0.55)
        edge = with_alpha(WHITE, 0.55)
        paint_a = paint_b = body
    else:
        edge = WHITE
        paint_a = shaded(colour_a, ball[0], ball[1], ball[2])
        paint_b = shaded(colour_b, tip[0], tip[1], tip[2])
    ball_f = circle(*ball)
    star_f = star(tip[0], tip[1], tip[2], tip[3])
    # Form A, the light round one, behind form B, the heavy star.
    c.fill(grow(ball_f, 7), edge, (20, 28, 182, 190))
    c.fill(ball_f, paint_a, (20, 28, 182, 190))
    c.fill(grow(star_f, 7), edge, (96, 88, 240, 232))
    c.fill(star_f, paint_b, (96, 88, 240, 232))
    if not silhouette:
        c.fill(ellipse(74, 80, 22, 13), with_alpha(WHITE, 0.55), (46, 60, 100, 100), feather=3.0)
        c.fill(circle(150, 138, 7), with_alpha(WHITE, 0.5), (138, 126, 162, 150))
    return c


def rope_picture(colour, width):
    c = Canvas(SIZE, SIZE)
    half = 7.0 + width * 130.0  # half thickness in pixels: 0.05 -> 13.5, 0.1 -> 20
    x0, x1, cy, amp = 42.0, 214.0, 128.0, 38.0
    f = lambda x: cy - amp * math.sin(2 * math.pi * (x - x0) / (x1 - x0))
    df = lambda x: -amp * 2 * math.pi / (x1 - x0) * math.cos(2 * math.pi * (x - x0) / (x1 - x0))
    # Arc length along the curve by column, for the twisted stripes.
    arc = [0.0] * (SIZE + 1)
    for x in range(1, SIZE + 1):
        arc[x] = arc[x - 1] + math.sqrt(1.0 + df(x - 0.5) ** 2)
    def dist(x, y):
        if x < x0:
            return math.hypot(x - x0, y - f(x0)) - half
        if x > x1:
            return math.hypot(x - x1, y - f(x1)) - half
        return abs(y - f(x)) / math.sqrt(1.0 + df(x) ** 2) - half
    dark = darker(colour, 0.35)
    light = lighter(colour, 0.3)
    def strands(x, y):
        xi = max(0, min(SIZE, int(x)))
        across = (y - f(min(max(x, x0), x1))) / math.sqrt(1.0 + df(min(max(x, x0), x1)) ** 2)
        phase = ((arc[xi] + across * 1.1) / (half * 1.4)) % 1.0
        shade = 0.5 - 0.5 * math.cos(across / half * math.pi)  # darker toward the edges
        base = light if phase < 0.5 else colour
        return darker(base, 0.3 * shade)
    shadow(c, 128, 204, 86, 12)
    box = (0, cy - amp - half - 10, SIZE, cy + amp + half + 10)
    c.fill(grow(dist, 5), WHITE, box)
    c.fill(grow(dist, 2), dark, box)
    c.fill(dist, strands, box)
    for ex in (x0, x1):
        knot = circle(ex, f(ex), half + 8)
        c.fill(grow(knot, 5), WHITE, (ex - half - 20, f(ex) - half - 20, ex + half + 20, f(ex) + half + 20))
        c.fill(knot, shaded(dark, ex, f(ex), half + 8), (ex - half - 20, f(ex) - half - 20, ex + half + 20, f(ex) + half + 20))
    return c


# --- screen pieces ---------------------------------------------------------------------------

def backdrop():
    w, h = 270, 480
    c = Canvas(w, h)
    c.fill(lambda x, y: -1.0, vertical(hex_colour("#63C7FF"), hex_colour("#5A4FE0"), 0, h))
    for cx, cy, r, a in ((40, 70, 90, 0.10), (240, 170, 70, 0.08), (60, 330, 110, 0.07), (230, 430, 80, 0.09)):
        c.fill(circle(cx, cy, r), with_alpha(WHITE, a), (cx - r - 30, cy - r - 30, cx + r + 30, cy + r + 30), feather=24.0)
    return c


def panel(w, h, r, fill, border=None, border_width=0.0):
    c = Canvas(w, h)
    box = rounded_box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, r)
    c.fill(box, fill)
    if border:
        c.fill(ring(grow(box, -border_width / 2), border_width), border)
    return c


def raised(w, h, r, top, bottom, lip, lip_height=10.0):
    """A pressable shape: a face with a gradient over a darker lip."""
    c = Canvas(w, h)
    face_h = (h - 4 - lip_height) / 2
    c.fill(rounded_box(w / 2, h / 2 + lip_height / 2, w / 2 - 2, face_h, r), lip)
    c.fill(rounded_box(w / 2, h / 2 - lip_height / 2, w / 2 - 2, face_h, r), vertical(top, bottom, 0, h - lip_height))
    c.fill(rounded_box(w / 2, h * 0.2, w / 2 - r * 0.8, h * 0.06, h * 0.06), with_alpha(WHITE, 0.16))
    return c


def card():
    s = 290
    return raised(s, s, 40, hex_colour("#FFFFFF"), hex_colour("#E9EDFF"), hex_colour("#B9C1EC"), 12)


def card_hidden():
    s = 290
    return raised(s, s, 40, hex_colour("#8D86D9"), hex_colour("#6B63C4"), hex_colour("#4A438F"), 12)


def card_selected():
    s = 320
    c = Canvas(s, s)
    box = rounded_box(s / 2, s / 2, s / 2 - 10, s / 2 - 10, 48)
    c.fill(ring(box, 22), with_alpha(hex_colour("#FFF6A8"), 0.5), feather=8.0)
    c.fill(ring(box, 12), hex_colour("#FFD83D"))
    return c


def lock():
    s = 96
    c = Canvas(s, s)
    c.fill(circle(48, 48, 46), with_alpha(hex_colour("#1E1B4B"), 0.55))
    shackle = subtract(ring(circle(48, 40, 16), 8), lambda x, y: 40 - y)
    c.fill(shackle, hex_colour("#E6E9F5"))
    c.fill(rounded_box(48, 58, 22, 17, 6), vertical(hex_colour("#FFD54A"), hex_colour("#F2A900"), 41, 75))
    c.fill(union(circle(48, 55, 5), capsule(48, 55, 48, 64, 2.5)), hex_colour("#7A5200"))
    return c


def dot():
    c = Canvas(32, 32)
    c.fill(circle(16, 16, 13), WHITE)
    return c


def close_button():
    s = 128
    c = Canvas(s, s)
    c.fill(circle(64, 70, 56), hex_colour("#B8323A"))
    c.fill(circle(64, 62, 56), vertical(hex_colour("#FF7A7F"), hex_colour("#F0444C"), 6, 118))
    c.fill(ring(circle(64, 62, 56), 6), with_alpha(WHITE, 0.9))
    cross = union(capsule(44, 42, 84, 82, 8), capsule(84, 42, 44, 82, 8))
    c.fill(cross, WHITE)
    return c


def coin():
    s = 64
    c = Canvas(s, s)
    c.fill(circle(32, 34, 29), hex_colour("#C98A00"))
    c.fill(circle(32, 31, 29), vertical(hex_colour("#FFE27A"), hex_colour("#FFB800"), 2, 60))
    c.fill(ring(circle(32, 31, 21), 3.5), hex_colour("#E09A00"))
    c.fill(star(32, 31, 13, 6), hex_colour("#FFF4C2"), (16, 15, 48, 47))
    return c


def video():
    c = Canvas(72, 64)
    c.fill(rounded_box(32, 32, 26, 20, 8), WHITE)
    c.fill(polygon([(52, 32), (68, 20), (68, 44)]), WHITE)
    c.fill(polygon([(25, 22), (25, 42), (41, 32)]), hex_colour("#8A3DF0"))
    return c


def screen_pieces():
    return {
        "shop_backdrop": backdrop(),
        "shop_panel": panel(500, 520, 36, with_alpha(WHITE, 0.18), with_alpha(WHITE, 0.45), 3),
        "shop_card": card(),
        "shop_card_hidden": card_hidden(),
        "shop_card_selected": card_selected(),
        "shop_lock": lock(),
        "shop_dot": dot(),
        "shop_tab_on": raised(440, 130, 56, hex_colour("#FFFFFF"), hex_colour("#EEF0FF"), hex_colour("#B9C1EC"), 10),
        "shop_tab_off": panel(440, 120, 56, with_alpha(WHITE, 0.16), with_alpha(WHITE, 0.5), 4),
        "shop_button_green": raised(480, 180, 64, hex_colour("#6BE38A"), hex_colour("#2DB84F"), hex_colour("#1E8F3A"), 14),
        "shop_button_purple": raised(480, 180, 64, hex_colour("#C58BFF"), hex_colour("#8A3DF0"), hex_colour("#6222B8"), 14),
        "shop_button_orange": raised(820, 180, 64, hex_colour("#FFC766"), hex_colour("#FF8A1F"), hex_colour("#C9600A"), 14),
        "shop_button_purple_wide": raised(820, 180, 64, hex_colour("#C58BFF"), hex_colour("#8A3DF0"), hex_colour("#6222B8"), 14),
        "shop_close": close_button(),
        "shop_coin": coin(),
        "shop_video": video(),
    }


def main():
    written = []
    for path in sorted(ASSETS.glob("*.json")):
        item = json.loads(path.read_text())
        if item.get("type") != "ItemModel":
            continue
        if item.get("Type", "Skin") == "Skin":
            a = hex_colour(item.get("SkinColorA", "#FFFFFF"))
            b = hex_colour(item.get("SkinColorB", "#FFFFFF"))
            pictures = {item.get("Thumb"): skin_picture(a, b), item.get("UnlockFull"): None, item.get("UnlockEmpty"): skin_picture(a, b, True)}
            pictures[item.get("UnlockFull")] = pictures[item.get("Thumb")]
        else:
            pictures = {item.get("Thumb"): rope_picture(hex_colour(item.get("RopeColor", "#FFFFFF")), float(item.get("RopeWidth", 0.1)))}
        for name, canvas in pictures.items():
            if name:
                canvas.save(ITEMS_OUT / (name + ".png"))
                written.append(name)
    for name, canvas in screen_pieces().items():
        canvas.save(SHOP_OUT / (name + ".png"))
        written.append(name)
    print("wrote %d pictures" % len(written))


if __name__ == "__main__":
    main()
