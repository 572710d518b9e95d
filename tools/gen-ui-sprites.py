#!/usr/bin/env python3
"""Draws the user-interface sprites of the boot scene into content/sprites/ui/.

Every picture is made from a few shapes (rounded rectangles, circles, polygons) with soft,
anti-aliased edges, vertical gradients and drop shadows, drawn with tools/drawing.py and written as
an RGBA PNG. Only the standard library is used, so the art can be rebuilt anywhere:

    python3 tools/gen-ui-sprites.py            # writes content/sprites/ui/*.png
    python3 tools/gen-ui-sprites.py --out DIR  # somewhere else

The images have no nine-slice borders, so each is drawn at the size (in canvas units of the
1080 x 1920 reference) at which the scene shows it; the corners then keep their shape.
"""

import math
import os

from drawing import Picture, circle, hex_colour, mix, polygon, ring, rounded_box, solid, sprite_tool, star, subtract, union, vertical


def round_rect(cx, cy, w, h, r):
    """A rounded rectangle by its full width and height."""
    return rounded_box(cx, cy, w / 2, h / 2, r)


def radial(centre, edge, cx, cy, r):
    return lambda x, y: mix(centre, edge, min(1.0, math.hypot(x - cx, y - cy) / r))


# ---------------------------------------------------------------------------------------------
# The sprites

WHITE = hex_colour("FFFFFF")
SHADOW = hex_colour("0B1230", 0.35)


def button(w, h, top, bottom, lip):
    """A big rounded button with a darker lip below it and a soft highlight on its upper half."""
    pic = Picture(w, h)
    r = (h - 16) * 0.42
    face_h = h - 16
    pic.fill(round_rect(w / 2, h / 2 + 8, w - 4, face_h, r), solid(SHADOW), soft=8)
    pic.fill(round_rect(w / 2, h / 2 + 4, w - 8, face_h, r), solid(lip))
    pic.fill(round_rect(w / 2, h / 2 - 4, w - 8, face_h, r), vertical(top, bottom, 4, face_h))
    gloss = (1, 1, 1, 0.22)
    pic.fill(round_rect(w / 2, h / 2 - face_h * 0.22, w - 40, face_h * 0.38, face_h * 0.19), solid(gloss))
    return pic


def card(w, h, r):
    pic = Picture(w, h)
    pic.fill(round_rect(w / 2, h / 2 + 6, w - 28, h - 28, r), solid(SHADOW), soft=18)
    pic.fill(round_rect(w / 2, h / 2 - 4, w - 36, h - 36, r), vertical(hex_colour("FFFFFF"), hex_colour("EEF2FF"), 0, h))
    return pic


def ribbon(w, h, top, bottom):
    """A banner for titles: a rounded strip with folded ends."""
    pic = Picture(w, h)
    fold = h * 0.35
    dark = mix(bottom, hex_colour("000000"), 0.35)
    for side in (-1, 1):
        x_out = w / 2 + side * (w / 2 - 2)
        x_in = w / 2 + side * (w / 2 - fold * 2.2)
        pic.fill(polygon([(x_out, h * 0.30), (x_in, h * 0.30), (x_in, h - 4), (x_out, h - 4), (x_out - side * fold * 0.8, h * 0.65)]),
                 solid(dark))
    pic.fill(round_rect(w / 2, h * 0.42, w - fold * 3.2, h * 0.74, h * 0.16), vertical(top, bottom, 0, h * 0.8))
    return pic


def coin(size):
    pic = Picture(size, size)
    c = size / 2
    pic.fill(circle(c, c + size * 0.03, size * 0.46), solid(hex_colour("B86E00")))
    pic.fill(circle(c, c, size * 0.46), radial(hex_colour("FFE680"), hex_colour("FFB300"), c * 0.8, c * 0.7, size * 0.55))
    pic.fill(ring(c, c, size * 0.33, size * 0.05), solid(hex_colour("E59400")))
    # A stylised falling drop in the middle: the game's own mark.
    drop = union(circle(c, c + size * 0.06, size * 0.13),
                 polygon([(c, c - size * 0.22), (c + size * 0.115, c + size * 0.01), (c - size * 0.115, c + size * 0.01)]))
    pic.fill(drop, solid(hex_colour("E08A00")))
    pic.fill(circle(c - size * 0.16, c - size * 0.18, size * 0.07), solid((1, 1, 1, 0.55)), soft=size * 0.05)
    return pic


def shop_button(size):
    pic = Picture(size, size + 12)
    c = size / 2
    pic.fill(circle(c, c + 10, c - 6), solid(SHADOW), soft=8)
    pic.fill(circle(c, c + 6, c - 8), solid(hex_colour("1565C0")))
    pic.fill(circle(c, c, c - 8), vertical(hex_colour("64CCFF"), hex_colour("1E88E5"), 8, size - 8))
    # A shopping bag: body, handle and a star on it.
    s = size / 200
    body = round_rect(c, c + 14 * s, 92 * s, 78 * s, 14 * s)
    handle = ring(c, c - 28 * s, 24 * s, 10 * s)
    handle = subtract(handle, lambda x, y: (c - 22 * s) - y)
    pic.fill(handle, solid(WHITE))
    pic.fill(body, solid(WHITE))
    pic.fill(star(c, c + 16 * s, 24 * s, 10 * s), solid(hex_colour("1E88E5")))
    return pic


def pill(w, h, colour):
    pic = Picture(w, h)
    pic.fill(round_rect(w / 2, h / 2, w - 2, h - 2, (h - 2) / 2), solid(colour))
    return pic


def bar(w, h, top, bottom, inset_shadow=False):
    pic = Picture(w, h)
    r = h / 2 - 1
    pic.fill(round_rect(w / 2, h / 2, w - 2, h - 2, r), vertical(top, bottom, 0, h))
    if inset_shadow:
        pic.fill(round_rect(w / 2, h * 0.3, w - 16, h * 0.22, h * 0.11), solid((1, 1, 1, 0.35)))
    return pic


def marker(w, h):
    """The progress marker: a white capsule with a dark outline, standing across the bar."""
    pic = Picture(w, h)
    pic.fill(round_rect(w / 2, h / 2, w - 2, h - 2, (w - 2) / 2), solid(hex_colour("2B2D42")))
    pic.fill(round_rect(w / 2, h / 2, w - 10, h - 10, (w - 10) / 2), solid(WHITE))
    return pic


def badge(size, top, bottom):
    pic = Picture(size, size)
    c = size / 2
    pic.fill(circle(c, c, c - 1), solid(WHITE))
    pic.fill(circle(c, c, c - 8), vertical(top, bottom, 0, size))
    return pic


def level_dot(size, kind):
    pic = Picture(size, size)
    c = size / 2
    if kind == "empty":
        pic.fill(circle(c, c, c - 4), solid(hex_colour("FFFFFF", 0.55)))
        pic.fill(circle(c, c, c - 12), solid(hex_colour("9AA5C4", 0.9)))
    elif kind == "active":
        pic.fill(circle(c, c, c - 1), solid(hex_colour("FFFFFF")))
        pic.fill(circle(c, c, c - 9), vertical(hex_colour("FFD54F"), hex_colour("FF9800"), 0, size))
        pic.fill(circle(c, c, size * 0.16), solid(WHITE))
    else:  # done
        pic.fill(circle(c, c, c - 4), solid(hex_colour("FFFFFF")))
        pic.fill(circle(c, c, c - 10), vertical(hex_colour("69F0AE"), hex_colour("00B85C"), 0, size))
        s = size / 64
        tick = polygon([(c - 13 * s, c), (c - 5 * s, c + 8 * s), (c + 13 * s, c - 10 * s), (c + 9 * s, c - 14 * s),
                        (c - 5 * s, c), (c - 9 * s, c - 4 * s)])
        pic.fill(tick, solid(WHITE))
    return pic


def world_icon(size, index):
    """Round badges, one per world: hills, waves, sun, crystal."""
    pic = Picture(size, size)
    c = size / 2
    r = c - 6
    skies = [("8BE3FF", "D7F7FF"), ("4FA8FF", "B8E1FF"), ("FF9E57", "FFE0A3"), ("9C6BFF", "E0CCFF")]
    top, bottom = skies[index % len(skies)]
    pic.fill(circle(c, c + 4, r), solid(SHADOW), soft=6)
    pic.fill(circle(c, c, r), solid(WHITE))
    inner = circle(c, c, r - 8)
    pic.fill(inner, vertical(hex_colour(top), hex_colour(bottom), 0, size))
    clip = lambda shape: (lambda x, y: max(shape(x, y), inner(x, y)))
    if index % 4 == 0:
        pic.fill(clip(circle(c - r * 0.35, c + r * 0.75, r * 0.7)), solid(hex_colour("43A047")))
        pic.fill(clip(circle(c + r * 0.45, c + r * 0.85, r * 0.75)), solid(hex_colour("66BB6A")))
        pic.fill(circle(c + r * 0.3, c - r * 0.35, r * 0.18), solid(hex_colour("FFF176")))
    elif index % 4 == 1:
        for k, shade in enumerate(("1E88E5", "42A5F5", "90CAF9")):
            yk = c + r * (0.15 + 0.28 * k)
            wave = lambda x, y, yk=yk: (yk + math.sin((x - c) / (r * 0.22)) * r * 0.06) - y
            pic.fill(clip(wave), solid(hex_colour(shade)))
    elif index % 4 == 2:
        pic.fill(clip(star(c, c + r * 0.05, r * 0.62, r * 0.44, tips=10)), solid(hex_colour("FFB300")))
        pic.fill(circle(c, c + r * 0.05, r * 0.36), solid(hex_colour("FFEB3B")))
    else:
        pts = [(c, c - r * 0.62), (c + r * 0.42, c - r * 0.1), (c, c + r * 0.66), (c - r * 0.42, c - r * 0.1)]
        pic.fill(polygon(pts), solid(hex_colour("7E57C2")))
        pic.fill(polygon([pts[0], pts[1], (c, c - r * 0.1)]), solid(hex_colour("B39DDB")))
        pic.fill(polygon([pts[0], (c, c - r * 0.1), pts[3]]), solid(hex_colour("D1C4E9")))
    return pic


def form_icon(size, kind):
    """The two forms of the shapes in the steering indicator: a light ball and a heavy star."""
    pic = Picture(size, size)
    c = size / 2
    pic.fill(circle(c, c + 4, c - 4), solid(SHADOW), soft=6)
    pic.fill(circle(c, c, c - 4), solid(WHITE))
    if kind == "light":
        pic.fill(circle(c, c, c * 0.55), radial(hex_colour("B3F5FF"), hex_colour("29B6F6"), c * 0.8, c * 0.8, c * 0.7))
        pic.fill(circle(c - c * 0.18, c - c * 0.2, c * 0.12), solid((1, 1, 1, 0.8)), soft=4)
    else:
        pic.fill(star(c, c + c * 0.04, c * 0.62, c * 0.28), vertical(hex_colour("FF8A80"), hex_colour("E53935"), c * 0.4, c * 1.6))
    return pic


def knob(size):
    pic = Picture(size, size)
    c = size / 2
    pic.fill(circle(c, c + 4, c - 4), solid(SHADOW), soft=6)
    pic.fill(circle(c, c, c - 4), solid(hex_colour("2B2D42")))
    pic.fill(circle(c, c, c - 12), vertical(hex_colour("FFFFFF"), hex_colour("DDE3F0"), 0, size))
    for dx in (-0.18, 0, 0.18):
        pic.fill(round_rect(c + dx * size, c, size * 0.05, size * 0.3, size * 0.025), solid(hex_colour("9AA5C4")))
    return pic


def ad_tag(w, h):
    """The rewarded-ad price tag: a small white plate with a play symbol."""
    pic = Picture(w, h)
    pic.fill(round_rect(w / 2, h / 2, w - 2, h - 2, h * 0.3), solid(WHITE))
    s = h / 64
    pic.fill(round_rect(w / 2 - 6 * s, h / 2, 38 * s, 30 * s, 6 * s), solid(hex_colour("2B2D42")))
    pic.fill(polygon([(w / 2 + 14 * s, h / 2), (w / 2 + 26 * s, h / 2 - 10 * s), (w / 2 + 26 * s, h / 2 + 10 * s)]),
             solid(hex_colour("2B2D42")))
    pic.fill(polygon([(w / 2 - 11 * s, h / 2 - 8 * s), (w / 2 - 11 * s, h / 2 + 8 * s), (w / 2 + 3 * s, h / 2)]), solid(WHITE))
    return pic


def rays(size, colour):
    """The glow behind an unlocked item: soft rays around a bright core."""
    pic = Picture(size, size)
    c = size / 2
    for k in range(12):
        a0 = math.radians(k * 30 - 6)
        a1 = math.radians(k * 30 + 6)
        pts = [(c, c), (c + math.cos(a0) * c, c + math.sin(a0) * c), (c + math.cos(a1) * c, c + math.sin(a1) * c)]
        ray = polygon(pts)
        fade = lambda x, y: mix(colour, (colour[0], colour[1], colour[2], 0), min(1.0, math.hypot(x - c, y - c) / c))
        pic.fill(ray, fade)
    pic.fill(circle(c, c, c * 0.45), radial((1, 1, 1, 0.9), (colour[0], colour[1], colour[2], 0), c, c, c * 0.45), soft=4)
    return pic


def plate(size):
    """A glassy square the unlock picture sits on."""
    pic = Picture(size, size)
    c = size / 2
    pic.fill(round_rect(c, c, size - 2, size - 2, size * 0.16), solid((1, 1, 1, 0.55)))
    pic.fill(round_rect(c, c, size - 14, size - 14, size * 0.14), solid((1, 1, 1, 0.16)))
    return pic


def silhouette(size, filled):
    """The unlock progress picture: a shape in a frame, grey when empty, coloured when full."""
    pic = Picture(size, size)
    c = size / 2
    pic.fill(round_rect(c, c, size - 4, size - 4, size * 0.18), solid(hex_colour("FFFFFF") if filled else hex_colour("D5DBEA")))
    if filled:
        shape_paint = vertical(hex_colour("FF80AB"), hex_colour("AA00FF"), size * 0.2, size * 0.8)
    else:
        shape_paint = solid(hex_colour("A9B2CC"))
    pic.fill(star(c, c + size * 0.03, size * 0.34, size * 0.16), shape_paint)
    return pic


def tap_hint(size):
    """Tap to play: a fingertip ripple, two rings round a dot."""
    pic = Picture(size, size)
    c = size / 2
    pic.fill(ring(c, c, c * 0.8, size * 0.04), solid((1, 1, 1, 0.45)))
    pic.fill(ring(c, c, c * 0.55, size * 0.05), solid((1, 1, 1, 0.75)))
    pic.fill(circle(c, c, c * 0.28), solid(WHITE))
    return pic


def backdrop(w, h):
    """The loading cover: a deep blue to violet sky."""
    pic = Picture(w, h)
    pic.fill(lambda x, y: -1, vertical(hex_colour("3A7BFF"), hex_colour("7B3FE4"), 0, h))
    return pic


SPRITES = {
    "swing": lambda: coin(128),
    "ui_button_green": lambda: button(620, 190, hex_colour("5BEA8F"), hex_colour("1DB954"), hex_colour("138A3E")),
    "ui_button_orange": lambda: button(620, 190, hex_colour("FFC046"), hex_colour("FF8F00"), hex_colour("C66A00")),
    "ui_button_purple": lambda: button(620, 190, hex_colour("C08CFF"), hex_colour("8A4DFF"), hex_colour("5E2DC0")),
    "ui_button_shop": lambda: shop_button(200),
    "ui_card": lambda: card(920, 1100, 64),
    "ui_ribbon": lambda: ribbon(760, 170, hex_colour("FFCA28"), hex_colour("FF8F00")),
    "ui_ribbon_red": lambda: ribbon(760, 170, hex_colour("FF7A7A"), hex_colour("E53935")),
    "ui_ribbon_purple": lambda: ribbon(760, 170, hex_colour("C08CFF"), hex_colour("7C4DFF")),
    "ui_pill": lambda: pill(300, 96, hex_colour("1A1F3C", 0.55)),
    "ui_bar_back": lambda: bar(700, 48, hex_colour("1A1F3C", 0.55), hex_colour("1A1F3C", 0.4)),
    "ui_bar_fill": lambda: bar(700, 48, hex_colour("7CFFB0"), hex_colour("19C46A"), inset_shadow=True),
    "ui_bar_marker": lambda: marker(26, 80),
    "ui_badge": lambda: badge(110, hex_colour("FFD54F"), hex_colour("FF9800")),
    "ui_badge_next": lambda: badge(110, hex_colour("B0BEC5"), hex_colour("78909C")),
    "ui_dot_empty": lambda: level_dot(64, "empty"),
    "ui_dot_active": lambda: level_dot(64, "active"),
    "ui_dot_done": lambda: level_dot(64, "done"),
    "ui_world_0": lambda: world_icon(150, 0),
    "ui_world_1": lambda: world_icon(150, 1),
    "ui_world_2": lambda: world_icon(150, 2),
    "ui_world_3": lambda: world_icon(150, 3),
    "ui_form_light": lambda: form_icon(120, "light"),
    "ui_form_heavy": lambda: form_icon(120, "heavy"),
    "ui_track": lambda: pill(460, 56, hex_colour("1A1F3C", 0.5)),
    "ui_knob": lambda: knob(84),
    "ui_ad_tag": lambda: ad_tag(96, 64),
    "ui_rays": lambda: rays(460, hex_colour("FFE57F", 0.85)),
    "ui_plate": lambda: plate(360),
    "ui_unlock_empty": lambda: silhouette(300, False),
    "ui_unlock_full": lambda: silhouette(300, True),
    "ui_tap_hint": lambda: tap_hint(180),
    "ui_backdrop": lambda: backdrop(54, 96),
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    sprite_tool(__doc__.splitlines()[0], SPRITES, os.path.join(root, "content", "sprites", "ui"))


if __name__ == "__main__":
    main()
