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

import os

from drawing import Picture, circle, hex_colour, ring, rounded_box, solid, sprite_tool, star, union, vertical


SHADOW = hex_colour("0B1030", 0.35)


# ---------------------------------------------------------------------------------------------
# Sprites


def panel(w, h):
    p = Picture(w, h)
    r = 56
    p.fill(rounded_box(w / 2, h / 2 + 8, w / 2 - 16, h / 2 - 20, r), solid(SHADOW), (0, 0, w, h), soft=18)
    p.fill(rounded_box(w / 2, h / 2, w / 2 - 20, h / 2 - 24, r), vertical(hex_colour("FFFFFF"), hex_colour("E8ECF8"), 24, h - 24), (0, 0, w, h))
    return p


def button(w, h, top, bottom, edge):
    p = Picture(w, h)
    r = h / 2 - 14
    p.fill(rounded_box(w / 2, h / 2 + 8, w / 2 - 10, h / 2 - 14, r), solid(edge), (0, 0, w, h))
    p.fill(rounded_box(w / 2, h / 2, w / 2 - 10, h / 2 - 14, r), vertical(top, bottom, 14, h - 22), (0, 0, w, h))
    # A soft highlight across the upper half reads as a raised, glossy key.
    p.fill(rounded_box(w / 2, h * 0.34, w / 2 - 34, h * 0.12, h * 0.12), solid((1, 1, 1, 0.22)), (0, 0, w, h))
    return p


def pill(w, h, colour):
    p = Picture(w, h)
    p.fill(rounded_box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2), solid(colour), (0, 0, w, h))
    return p


def bar(w, h, top, bottom):
    p = Picture(w, h)
    p.fill(rounded_box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, h / 2 - 1), vertical(top, bottom, 0, h), (0, 0, w, h))
    return p


def coin(size):
    p = Picture(size, size)
    c = size / 2
    p.fill(circle(c, c + 3, c - 4), solid(hex_colour("B8860B")), (0, 0, size, size))
    p.fill(circle(c, c, c - 4), vertical(hex_colour("FFE27A"), hex_colour("F5A300"), 4, size - 4), (0, 0, size, size))
    p.fill(ring(c, c, c * 0.62, size * 0.06), solid(hex_colour("D98E00", 0.8)), (0, 0, size, size))
    p.fill(star(c, c, c * 0.36, c * 0.16), solid(hex_colour("FFF3C4")), (0, 0, size, size))
    return p


def big_star(size):
    p = Picture(size, size)
    c = size / 2
    p.fill(star(c, c + 6, c - 8, c * 0.45), solid(SHADOW), (0, 0, size, size), soft=10)
    p.fill(star(c, c, c - 10, c * 0.45), vertical(hex_colour("FFE57F"), hex_colour("FF9F00"), 10, size - 10), (0, 0, size, size))
    return p


def hand(w, h):
    """A pointing hand seen from the back: fingertip at the top centre, where the touch is."""
    p = Picture(w, h)
    skin_top, skin_bottom, outline = hex_colour("FFFFFF"), hex_colour("DCE3F2"), hex_colour("2B2F4A")
    tip = w * 0.34
    shape = union(
        rounded_box(tip, h * 0.34, w * 0.10, h * 0.28, w * 0.10),  # index finger, pointing up
        rounded_box(w * 0.53, h * 0.55, w * 0.09, h * 0.09, w * 0.09),  # folded fingers, stepping down
        rounded_box(w * 0.70, h * 0.59, w * 0.085, h * 0.085, w * 0.085),
        rounded_box(w * 0.84, h * 0.64, w * 0.075, h * 0.075, w * 0.075),
        rounded_box(w * 0.58, h * 0.77, w * 0.32, h * 0.17, w * 0.16),  # back of the hand
        rounded_box(w * 0.20, h * 0.70, w * 0.13, h * 0.07, w * 0.07),  # thumb across the front
    )
    p.fill(lambda x, y: shape(x - 4, y - 6), solid(SHADOW), (0, 0, w, h), soft=10)
    p.fill(lambda x, y: shape(x, y) - 5, solid(outline), (0, 0, w, h))
    p.fill(shape, vertical(skin_top, skin_bottom, 0, h), (0, 0, w, h))
    p.fill(ring(tip, h * 0.09, w * 0.16, 5), solid(hex_colour("FFFFFF", 0.7)), (0, 0, w, h))
    return p


SPRITES = {
    "protoui_panel": lambda: panel(800, 640),
    "protoui_button_green": lambda: button(460, 150, hex_colour("6EF0A0"), hex_colour("1DB954"), hex_colour("128A3C")),
    "protoui_button_orange": lambda: button(460, 150, hex_colour("FFC858"), hex_colour("FF8A00"), hex_colour("C26400")),
    "protoui_pill": lambda: pill(300, 100, hex_colour("1A1F3C", 0.55)),
    "protoui_coin": lambda: coin(84),
    "protoui_star": lambda: big_star(220),
    "protoui_bar_back": lambda: bar(620, 52, hex_colour("1A1F3C", 0.6), hex_colour("1A1F3C", 0.45)),
    "protoui_bar_segment": lambda: bar(196, 36, hex_colour("8CFFBE"), hex_colour("19C46A")),
    "protoui_hand": lambda: hand(160, 210),
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    sprite_tool(__doc__.splitlines()[0], SPRITES, os.path.join(root, "content", "sprites", "protoui"))


if __name__ == "__main__":
    main()
