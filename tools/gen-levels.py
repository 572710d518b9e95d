#!/usr/bin/env python3
"""Writes the level scenes, the scene build list and the boot scene's level list.

Every level is a vertical course in the x-y plane (z = 0) that the group falls down: a shaft
between two rock columns whose inner faces stand at x = -HALF and x = +HALF, with clear panes in
front and behind that keep the shapes in the plane the camera looks at. The pieces below place
the repetitive parts (columns, pits, slabs, gates, wheels, the finish) and the bot hints that say
where a player changes form; the level table at the bottom says what each level holds, top to
bottom.

  tools/gen-levels.py [--content DIR]

Python standard library only. The output is committed; run it again after changing a level, then
check the levels: `build/bin/check-content` and `python3 scripts/check-levels.py --seeds 10` (each
level won by the steering bot, lost by an untouched group, the coins rewarding play). Nothing is
written when a level breaks one of the rules the pieces check (gates too close, a gate under the
start menu's text).

Adding a level
  Write a function in the level table named W<world>L<n> (or W<world>Bonus, the world's bonus
  level) and put @level(shapes, sky=(top, bottom)) over it: shapes are the templates of the
  player's group at the start, sky the level's own sky colours over the world's. The function
  gets the level and calls its pieces top to bottom: idle, gate, gates, smash, bridge, wedge,
  wheel_gate, sweeper, space, and last finish(platforms). Levels play in the order of this file.
  Each piece that wants a form sets the bot's hint itself; a new piece must do the same, so the
  bot knows the way through. Size the finish after a first check: check-levels prints what each
  level pays and fails a finish that the steering bot always clears.

Adding a world
  Add its look to LOOKS under the next number: rock, wall and lava materials, grass and flower
  materials, the gates' blink colour, the walls' glow pair (wall_pulse), the ledge tints, the
  crystals' colour, the sky (top, bottom) and ambient light; a world with wheels also needs the
  gear material and the warning pair (warn). New materials go in content/assets/levels/ as
  material assets. Then write its levels as above with W<world> names. Every world after the
  first cycles: once the player has passed the last level, the game plays the cycling levels again
  in turn. The world's number less one picks its icon in the loader's WorldIcons
  (content/scenes/boot/core.json, sprites from tools/gen-ui-sprites.py).

What the pieces keep to, learnt from playing them:
- Nothing the light form can rest on for good: every slab slopes, column tops under an opening
  end in a sloping cap. A group at rest never ends its level.
- Breakable slabs slope 12 to 24 degrees: steeper, and a rolling heavy shape's breaker box (at
  its bottom) no longer reaches the slab, so it rolls over instead of breaking through.
- Levels end on a smash wall (or an idle row under one) before the finish: the group gathers on
  the slab and falls together, so finishes come close enough for the victory's two-second window.
- Gates that one shape can touch at once multiply each other's clones without end; rows keep
  them well apart. A gate counts each shape once, so one that rides a wheel through the group
  again and again still multiplies it only once.
- Balls and cubes only: a lying capsule does not roll down these slopes in the light form.
- The finish is a stack with a couple of platforms more than a well-steered group brings down
  (each platform pays double the one above), so every shape kept or lost shows in the coins.
  The groups stay near ten shapes, one gate or one pair of ridges per level, or the pay runs
  into the millions: check-levels prints what each level pays.
- Moving parts turn with Rotate on a hub; a static collider under it is carried along and shoves
  the shapes it meets. A bar the group must get past is breakable, so the heavy form always has a
  way through whatever the bar's angle when the group arrives.
"""
import argparse
import json
import math
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

HALF = 3.5          # inner half-width of the shaft
COLUMN = 0.8        # thickness of a side column
PIT_FAR = 8.0       # outer x of a side pit
GLASS = 1.0         # z of the clear panes in front of and behind the course
LIGHT, HEAVY = 0.0, 1.0
ANGULAR_DRAG = 0.05
# The start menu's tap hint and its "TAP TO PLAY" stand over the middle of the shaft between these
# heights: a gate there would show its label under them before the level starts, a turning bar
# would sweep through them.
START_MENU_BAND = (-9.4, -5.8)
START_MENU_HALF_WIDTH = 2.0


def r3(x, y, z):
    return [round(x, 3), round(y, 3), round(z, 3)]


def cube(material):
    """The renderer of every box of the course."""
    return {"type": "MeshRenderer", "mesh": "GameplayCube", "material": material}


def blink(colours, seconds):
    """A colour switched between a (first, second) pair every `seconds`."""
    return {"type": "MaterialBlink", "State": True, "OnDuration": seconds, "OffDuration": seconds,
            "ColorProperty": "_Color", "OnColor": colours[0], "OffColor": colours[1]}


class Level:
    """One level scene, built top to bottom: `y` is the height the next piece starts at."""

    def __init__(self, name, world, look, shapes, sky=None):
        self.name = name
        self.world = world
        self.look = dict(look, **(sky or {}))
        self.objects = []
        self.gaps = {-1: [], 1: []}   # openings in the side columns, (top, bottom) per side
        self.pits = {-1: [], 1: []}   # height ranges where a side pit stands outside a column
        self.count = {}
        self.y = 0.0
        self.begin(shapes)

    def uid(self, base):
        n = self.count.get(base, 0) + 1
        self.count[base] = n
        return f"{base} {n}"

    def add(self, obj):
        self.objects.append(obj)
        return obj

    # -- building blocks --------------------------------------------------------------------

    def block(self, name, x, y, w, h, material=None, rot=0.0, depth=3.0):
        """A static box of the course, w × h in the x-y plane, centred at (x, y)."""
        obj = {"name": self.uid(name), "position": r3(x, y, 0), "scale": r3(w, h, depth),
               "components": [{"type": "BoxCollider", "size": [1, 1, 1]},
                              cube(material or self.look["rock"])]}
        if rot:
            obj["rotation"] = [0, 0, round(rot, 3)]
        return self.add(obj)

    def slope(self, name, x0, y0, x1, y1, thick, material=None):
        """A block whose top face runs from (x0, y0) to (x1, y1)."""
        dx, dy = x1 - x0, y1 - y0
        if dx < 0:
            dx, dy = -dx, -dy
        ang = math.degrees(math.atan2(dy, dx))
        nx, ny = -math.sin(math.radians(ang)), math.cos(math.radians(ang))
        cx, cy = (x0 + x1) / 2 - nx * thick / 2, (y0 + y1) / 2 - ny * thick / 2
        self.block(name, cx, cy, math.hypot(x1 - x0, y1 - y0) + 0.05, thick, material, rot=ang)

    def decor(self, name, x, y, z, w, h, d, material=None):
        """A box that is only seen: no collider."""
        return self.add({"name": self.uid(name), "position": r3(x, y, z), "scale": r3(w, h, d),
                         "components": [cube(material or self.look["rock"])]})

    def grass(self, x, y, z, w, d, density=14):
        """A patch of grass with a few flowers on a top face at height y."""
        seed = 7 * len(self.objects) + 1
        self.add({"name": self.uid("Grass"), "position": r3(x, y, z),
                  "components": [{"type": "GrassRenderer", "Mesh": "GrassBladeMesh",
                                  "Material": self.look["grass"], "Seed": seed,
                                  "Size": [round(w, 2), round(d, 2)], "Density": density,
                                  "RotationMin": [-8, 0, -8], "RotationMax": [8, 360, 8],
                                  "ScaleMin": [0.8, 0.6, 0.8], "ScaleMax": [1.2, 1.4, 1.2]}]})
        self.add({"name": self.uid("Flowers"), "position": r3(x, y + 0.2, z),
                  "components": [{"type": "GrassRenderer", "Mesh": "FlowerMesh",
                                  "Material": self.look["flower"], "Seed": seed + 1,
                                  "Size": [round(w, 2), round(d, 2)], "Density": 0.8,
                                  "ScaleMin": [0.12, 0.12, 0.12], "ScaleMax": [0.2, 0.2, 0.2]}]})

    def prop(self, x, y, z, tint, lively=False):
        """A crystal turning on a ledge. A lively one has an animator that draws a new pace now
        and then, so neighbouring props never turn in step."""
        comps = [cube(self.look["rock"]),
                 {"type": "MaterialColor", "Color": tint},
                 {"type": "Rotate", "Speed": [0, 40, 25]}]
        if lively:
            comps += [{"type": "Animator", "initialState": "Drift",
                       "states": [{"name": "Drift", "duration": 2.5, "next": "Drift"}],
                       "parameters": [{"name": "Random", "value": 0.5}]},
                      {"type": "RandomAnimatorParam", "state": "Drift", "min": 0.2, "max": 1.0},
                      {"type": "AnimatorSpin", "Parameter": "Random", "SpeedAtOne": [0, 160, 60]}]
        self.add({"name": self.uid("Crystal"), "position": r3(x, y, z), "rotation": [45, 0, 45],
                  "scale": r3(0.45, 0.45, 0.45), "components": comps})

    def hint(self, y, blend):
        """Where a player changes form: once the group is below y, the bot steers toward blend."""
        self.add({"name": self.uid("BotHint"), "position": r3(0, y, 0),
                  "components": [{"type": "BotHint", "blend": blend}]})

    def shape(self, kind, x, y, player=False):
        obj = {"instance": kind, "name": self.uid(kind[5:] if player else "Idle " + kind[5:]),
               "position": r3(x, y, 0), "children": [{"instance": "Rope", "name": "Rope"}]}
        # Little spin damping, so the light form rolls down the slopes at a fair pace.
        obj["components"] = [{"type": "RigidBody", "angularDrag": ANGULAR_DRAG}]
        if player:
            obj["components"].append({"type": "BlendShape", "playerAtStart": True})
        return self.add(obj)

    def breakable(self, name, scale, position=None):
        """A piece of wall, which only the heavy form breaks. A slow glow between two tints marks
        it apart from the rock around it."""
        obj = {"instance": "Wall", "name": name}
        if position:
            obj["position"] = position
        obj["scale"] = scale
        obj["components"] = [{"type": "MeshRenderer", "material": self.look["wall"]}, blink(self.look["wall_pulse"], 0.7)]
        return obj

    def wall(self, x, y, w, rot=0.0, thick=0.5):
        obj = self.breakable(self.uid("Wall"), r3(w, thick, 2.4), r3(x, y, 0))
        if rot:
            obj["rotation"] = [0, 0, round(rot, 3)]
        self.add(obj)

    def lava(self, x0, x1, floor):
        """A lava floor between x0 and x1 with the trigger that ends a shape just above it."""
        w = abs(x1 - x0)
        cx = (x0 + x1) / 2
        self.block("Lava", cx, floor - 0.25, w, 0.5, self.look["lava"])
        self.add({"instance": "FallZone", "name": self.uid("Pit"), "position": r3(cx, floor + 0.6, 0),
                  "components": [{"type": "BoxCollider", "size": r3(w, 1.2, 4)}]})

    # -- pieces (each starts at self.y and leaves self.y below itself) -----------------------

    def space(self, d):
        self.y -= d

    def idle(self, *spots, kind="ShapeBall"):
        """Idle shapes to collect, at these x positions (or (x, kind) pairs), on one row."""
        for s in spots:
            x, k = s if isinstance(s, tuple) else (s, kind)
            self.shape(k, x, self.y)
        self.y -= 2.5

    def gate(self, factor, x=0.0, width=4.0):
        self.put_gate(x, self.y, factor, width)
        self.y -= 3.0

    def clear_of_start_menu(self, top, bottom, x=0.0):
        low, high = START_MENU_BAND
        if abs(x) > START_MENU_HALF_WIDTH:
            return
        assert bottom >= high or top <= low, f"{self.name}: a gate or bar between {bottom} and {top} shows under the start menu's text"

    def put_gate(self, x, y, factor, width=4.0):
        self.clear_of_start_menu(y, y, x)
        obj = {"instance": "MultiplierGate", "name": self.uid(f"Gate x{factor}"), "position": r3(x, y, 0),
               "components": [{"type": "MultiplierGate", "factor": factor, "blinkColor": self.look["blink"]}]}
        if width != 4.0:
            obj["scale"] = r3(width / 4.0, 1, 1)
        self.add(obj)

    def gates(self, *pairs):
        """Gates side by side on one row: (x, factor, width) each. Two gates that one shape can
        touch at once would multiply each other's clones without end, so they stand well apart."""
        spans = sorted((x - w / 2, x + w / 2) for x, _, w in pairs)
        assert all(b[0] - a[1] >= 1.5 for a, b in zip(spans, spans[1:])), f"{self.name}: gates too close"
        for x, factor, width in pairs:
            self.put_gate(x, self.y, factor, width)
        self.y -= 3.0

    def smash(self, side, tilt=12.0, pit_depth=3.0, thick=0.5):
        """A breakable slab across the shaft, sloping gently down toward `side`, where an opening
        in the column sheds whatever rests on it into a lava pit: only the heavy form gets through.
        The slope is gentle so a light group can gather on it first and break through together."""
        y = self.y
        span = 2 * HALF / math.cos(math.radians(tilt))
        self.wall(0, y, span + 0.1, -side * tilt, thick)
        low = y - HALF * math.tan(math.radians(tilt))
        top = y + HALF * math.tan(math.radians(tilt))
        # Smash once the group has come down onto the slab.
        self.hint(top + 0.6, HEAVY)
        self.hint(low - 0.6, LIGHT)
        self.side_pit(side, low + 3.2, low - 0.35, pit_depth, top + 2)
        self.y = low - 3.5

    def side_pit(self, side, opening_top, opening_bottom, pit_depth, clear_top=None):
        """An opening in the column on `side` from opening_top down to opening_bottom, and a lava
        pit outside it that ends whatever the opening sheds. No ledge stands from clear_top (the
        opening's top unless given) down to under the pit."""
        self.gaps[side].append((opening_top, opening_bottom))
        floor = opening_bottom + 0.35 - pit_depth
        self.lava(side * (HALF + COLUMN), side * PIT_FAR, floor)
        self.block("PitRim", side * (PIT_FAR + 0.4), (opening_top + floor) / 2 - 0.5, 0.8, opening_top - floor + 1.0)
        self.pits[side].append((opening_top if clear_top is None else clear_top, floor - 1))

    def bridge(self, side, tilt=22.0, channel=3.6, pit_depth=3.5):
        """A gap with lava at its bottom, spanned by a breakable plank that slopes toward a
        channel on `side`. The light form rolls over and drops into the channel; the heavy form
        breaks the plank and falls into the lava. """
        self.hint(self.y + 1.0, LIGHT)
        y = self.y - 3.0               # the plank's high end; the deflector rises above it
        far = -side * HALF
        near = side * (HALF - channel)           # the plank's low end, over the pit wall
        run = abs(near - far)
        drop = run * math.tan(math.radians(tilt))
        self.wall((far + near) / 2, y - drop / 2, run / math.cos(math.radians(tilt)) + 0.1, -side * tilt)
        low = y - drop
        floor = low - pit_depth
        self.block("PitWall", near - side * 0.2, (low - 0.35 + floor) / 2, 0.4, low - 0.35 - floor)
        # A deflector high over the channel's mouth turns whatever falls there onto the plank; it
        # stands high enough that shapes piling up under it never wedge.
        lip = near - side * 0.7
        self.slope("Deflector", side * HALF, low + 3.4 + abs(side * HALF - lip) * 0.45, lip, low + 3.4, 0.5)
        self.lava(far, near, floor)
        self.y = floor - 3.2

    def wedge(self, factor, lane=2.0, tilt=(24.0, 19.0), apex=0.37):
        """A breakable ridge in the middle of the shaft with a gate in the lane on each side: a
        light group rolls off both slopes into the lanes and is multiplied, spreading as it goes;
        a heavy one smashes through the middle and misses the gates."""
        y = self.y
        self.hint(y + 2.5, LIGHT)
        inner = HALF - lane
        lowest = y
        for side, t in ((-1, tilt[0]), (1, tilt[1])):
            run = abs(side * inner - apex)
            drop = run * math.tan(math.radians(t))
            self.wall((apex + side * inner) / 2, y - drop / 2, run / math.cos(math.radians(t)) + 0.15,
                      -side * t, thick=0.4)
            self.put_gate(side * (HALF - lane / 2), y - drop - 1.2, factor, width=lane)
            lowest = min(lowest, y - drop - 1.2)
        self.y = lowest - 3.0

    def wheel(self, name, y, speed, z=0.0):
        """A hub in the middle of the shaft that turns about the camera's axis at `speed` degrees
        a second; what hangs on it goes round with it. The disc behind shows the turning."""
        return self.add({"name": self.uid(name), "position": r3(0, y, z),
                         "components": [{"type": "Rotate", "Speed": [0, 0, speed]}],
                         "children": [{"name": "Hub", "position": r3(0, 0, 0.7), "scale": r3(0.7, 0.7, 0.3),
                                       "components": [cube(self.look["gear"])]}]})

    def spoke(self, hub, length, angle):
        """A spoke of a wheel, only seen: it sits behind the course so nothing catches on it."""
        a = math.radians(angle)
        hub["children"].append({"name": "Spoke", "position": r3(math.cos(a) * length / 2, math.sin(a) * length / 2, 0.75),
                                "rotation": [0, 0, round(angle, 3)], "scale": r3(length, 0.16, 0.16),
                                "components": [cube(self.look["gear"])]})

    def wheel_gate(self, factor, radius=1.5, speed=55.0, width=2.6, phase=0.0):
        """A gate carried round a wheel and kept level as it goes (it turns back as fast as the
        wheel turns it), so it sweeps the middle of the shaft: the group is multiplied only where
        it meets the gate on its round, and when it comes down decides how much of it does. The
        light form falls slowly and stays longest in the wheel's reach, so the hint keeps it light."""
        self.hint(self.y + 1.0, LIGHT)
        y = self.y - radius - 0.8
        self.clear_of_start_menu(y + radius, y - radius)
        hub = self.wheel("Gate Wheel", y, speed)
        hub["rotation"] = [0, 0, round(phase, 3)]
        self.spoke(hub, radius, 0.0)
        hub["children"].append({"instance": "MultiplierGate", "name": f"Gate x{factor}", "position": r3(radius, 0, 0),
                                "rotation": [0, 0, round(-phase, 3)], "scale": r3(width / 4.0, 1, 1),
                                "components": [{"type": "MultiplierGate", "factor": factor, "blinkColor": self.look["blink"]},
                                               {"type": "Rotate", "Speed": [0, 0, -speed]}]})
        self.y = y - radius - 2.5

    def sweeper(self, speed=75.0, length=3.8, pit_depth=3.0):
        """A breakable bar turning round the middle of the shaft over openings in both columns. A
        heavy group breaks it where it meets it; a light one is swept aside, and the openings shed
        what the bar sweeps into the lava pits outside. The bar's ends blink as a warning."""
        self.hint(self.y + 0.5, HEAVY)
        y = self.y - length / 2 - 0.5
        self.clear_of_start_menu(y + length / 2, y - length / 2)
        hub = self.wheel("Sweeper", y, speed)
        bar = self.breakable("Bar", r3(length, 0.45, 1.6))
        # The tips hang on the bar (so they go when it breaks), scaled back from its scale.
        # Each tip stands a little out of the bar on every side, so no face of it lies in one of
        # the bar's and flickers.
        bar["children"] = [{"name": "Tip", "position": r3(end * (0.5 - 0.3 / length), 0, 0),
                            "scale": r3(0.8 / length, 1.3, 1.12),
                            "components": [cube(self.look["gear"]), blink(self.look["warn"], 0.3)]}
                           for end in (-1, 1)]
        hub["children"].append(bar)
        for side in (-1, 1):
            self.side_pit(side, y + 1.2, y - 1.6, pit_depth)
        self.hint(y - length / 2, LIGHT)
        self.y = y - length / 2 - 2.0

    def finish(self, count, run_in=5.0):
        """The end of every level: a clear drop of run_in, so the group comes down together, then
        the finish stack."""
        self.space(run_in)
        self.finish_stack(count)

    def finish_stack(self, count, spacing=1.6):
        """Finish platforms one above the other: each breaks under the first shape it finishes,
        and the next shape falls to the next one."""
        plats, children = [], []
        for i in range(count):
            pid = f"platform{i + 1}"
            plats.append({"ref": pid})
            children.append({"instance": "FinishPlatform", "id": pid, "name": f"Platform {i + 1}",
                             "position": r3(0, -i * spacing, 0), "scale": r3(2 * HALF / 6.0, 1, 0.5)})
        self.add({"name": "Finish", "position": r3(0, self.y, 0),
                  "components": [{"type": "Finish", "platformDestroyDelay": 0.1, "platforms": plats}],
                  "children": children})
        self.end(self.y - (count - 1) * spacing)

    # -- the frame of every level -----------------------------------------------------------

    def begin(self, shapes):
        self.add({"name": "Level", "components": [
            {"type": "PlayerController", "sensitivity": 0.2, "shapeActivateDistance": 1.2, "blending": 0},
            {"type": "LevelController"}]})
        self.add({"name": "Sky", "components": [
            {"type": "SkySetter", "SkyCacheMat": "SkyGradient", "SkyCacheCube": "SkyCube",
             "Ambient": self.look["ambient"], "Top": self.look["top"], "Bottom": self.look["bottom"]}]})
        self.add({"instance": "LevelCamera", "name": "LevelCamera", "position": r3(0, 1.0, -17),
                  "rotation": [8, 0, 0]})
        self.hint(1.0, LIGHT)
        n = len(shapes)
        for i, kind in enumerate(shapes):
            self.shape(kind, (i - (n - 1) / 2) * 1.15, (i % 2) * 0.6, player=True)
        # The cliffs the group is dropped between, grass on top.
        for side in (-1, 1):
            cx = side * (HALF + 2.6)
            self.block("Cliff", cx, -1.0, 5.2 + COLUMN, 2.0, depth=4.0)
            self.grass(cx, 0.0, 0, 5.2, 3.6)
        self.y = -4.0

    def end(self, finish_y):
        """Columns between the openings, ledges on their outer faces, the panes, the fall zone."""
        top = 0.0
        n_ledge = 0
        for side in (-1, 1):
            x = side * (HALF + COLUMN / 2)
            y = top
            for g_top, g_bottom in sorted(self.gaps[side], key=lambda g: -g[0]):
                if g_top < y:
                    self.block("Column", x, (y + g_top) / 2, COLUMN, y - g_top)
                # The column under an opening ends in a cap sloping out, so nothing rests on it.
                self.slope("Cap", side * HALF, g_bottom, side * (HALF + COLUMN), g_bottom - 0.35, 0.3)
                y = min(y, g_bottom - 0.35)
            self.block("Column", x, (y + finish_y - 4) / 2, COLUMN, y - finish_y + 4)
            # Grassy ledges on the canyon walls, where no pit stands.
            ly = -9.0 if side < 0 else -15.0
            while ly > finish_y + 2:
                if all(not (b - 3 < ly < t + 3) for t, b in self.pits[side]):
                    lx = side * (HALF + COLUMN + 0.9)
                    ledge = self.decor("Ledge", lx, ly - 0.4, 0.5, 1.8, 0.8, 2.4)
                    # Ledges a shade apart, so the canyon wall does not read as one repeated piece.
                    ledge["components"].append({"type": "MaterialColor", "Color": self.look["ledges"][n_ledge % 2]})
                    self.grass(lx, ly, 0.5, 1.6, 2.2)
                    self.prop(lx, ly + 0.7, 0.3, self.look["crystal"], lively=n_ledge % 2 == 1)
                    n_ledge += 1
                ly -= 13.0
        # A far ridge behind the course. It is authored 50 units nearer and pushed back by the
        # one-time move of LocalMoveFx, which carries it along its own forward.
        for i, (bx, bh) in enumerate(((-9.5, 9.0), (9.5, 12.0))):
            self.add({"name": self.uid("Ridge"), "position": r3(bx, finish_y * 0.5, 14.0 - 50.0),
                      "scale": r3(6.0, -finish_y + bh, 2.0),
                      "components": [cube(self.look["rock"]),
                                     {"type": "MaterialColor", "Color": self.look["ledges"][i % 2]},
                                     {"type": "LocalMoveFx"}]})
        # The valley floor under the finish, grassy, with the zone that ends whatever falls past
        # the last platform lying on it.
        ground = finish_y - 4.0
        self.block("Ground", 0, ground - 1.5, 2 * PIT_FAR + 6, 3.0, depth=8.0)
        for gx in (-6.5, 0.0, 6.5):
            self.grass(gx, ground, 1.2, 6.0, 4.0)
        self.add({"instance": "FallZone", "name": "FallZone", "position": r3(0, ground + 0.7, 0),
                  "components": [{"type": "BoxCollider", "size": r3(2 * PIT_FAR + 6, 1.4, 6)}]})
        h = top + 4 - ground
        for z in (-GLASS, GLASS):
            self.add({"name": self.uid("Pane"), "position": r3(0, (top + 4 + ground) / 2, z),
                      "scale": r3(2 * PIT_FAR + 2, h, 0.2),
                      "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]})

    def scene(self):
        return {"render": {"sky": "SkyGradient", "ambient": self.look["ambient_hex"]}, "objects": self.objects}


# ---------------------------------------------------------------------------------------------
# Looks per world; each level brings its own sky on top.

LOOKS = {
    # World 1, a sunny sandstone canyon: walls that need the heavy form.
    1: {"rock": "RockSand", "wall": "WallBrick", "lava": "PitLava", "grass": "GrassBladeMaterial",
        "flower": "FlowerMaterial", "blink": "#FFFFFF",
        "wall_pulse": ("#C9553A", "#9E3A26"), "ledges": ("#E39A58", "#C97C3C"), "crystal": "#7FD6FF", "top": "#2F7FE0", "bottom": "#C4E8FF",
        "ambient": [0.74, 0.74, 0.8, 1], "ambient_hex": "#BDBDCC"},
    # World 2, a sea cliff at dusk: ridges that feed gates, rewarding a spread group.
    2: {"rock": "RockTeal", "wall": "WallPlum", "lava": "PitLava", "grass": "GrassSea",
        "flower": "FlowerPink", "blink": "#FFF4B0",
        "wall_pulse": ("#A54AA2", "#7A2F78"), "ledges": ("#5DB3AF", "#3F8C89"), "crystal": "#FFB3E6", "top": "#1F4E8C", "bottom": "#FFB38A",
        "ambient": [0.72, 0.7, 0.78, 1], "ambient_hex": "#B8B3C7"},
    # World 3, a volcano at night: gaps that need lift.
    3: {"rock": "RockBasalt", "wall": "WallAmber", "lava": "PitLava", "grass": "GrassAsh",
        "flower": "FlowerEmber", "blink": "#FFD27A",
        "wall_pulse": ("#FFB43A", "#D98612"), "ledges": ("#6E5A8A", "#4E3E66"), "crystal": "#FF7A3A", "top": "#241446", "bottom": "#C25A7C",
        "ambient": [0.7, 0.64, 0.78, 1], "ambient_hex": "#B3A3C7"},
    # World 4, a frozen gorge of turning brass at dawn: wheels and bars that want the right form
    # when the group meets them.
    4: {"rock": "RockIce", "wall": "WallCopper", "lava": "PitLava", "grass": "GrassFrost",
        "flower": "FlowerFrost", "blink": "#FFFFFF", "gear": "GearBrass", "warn": ("#FF4A3A", "#FFE9D0"),
        "wall_pulse": ("#E07A44", "#A8502A"), "ledges": ("#A7CBE4", "#7FA6C6"), "crystal": "#FFF0A0", "top": "#163E73", "bottom": "#FFC9A8",
        "ambient": [0.76, 0.78, 0.84, 1], "ambient_hex": "#C2C7D6"},
}

LEVELS = []


def level(shapes, sky=None):
    """Adds the level that the function below builds to the level list, in the order of this file.
    The function's name is the level's scene name, W<world>L<n> or W<world>Bonus, and says its
    world; shapes are the player's group at the start, sky a (top, bottom) pair of colours over
    the world's own."""
    def add(build):
        name = build.__name__
        world = int(re.match(r"W(\d+)(L\d+|Bonus)$", name).group(1))

        def make():
            lv = Level(name, world, LOOKS[world], shapes, sky and {"top": sky[0], "bottom": sky[1]})
            build(lv)
            return lv
        LEVELS.append(make)
        return build
    return add


# World 1: walls that need the heavy form. Between walls the light form falls slowly and gathers.

@level(["ShapeBall"] * 3)
def W1L1(lv):
    lv.idle(0)
    lv.space(4)
    lv.gate(2)
    lv.space(3)
    lv.smash(1)
    lv.idle(-1.2, 1.2)
    lv.finish(11, run_in=7)


@level(["ShapeBall", "ShapeCube", "ShapeBall"], sky=("#3A8EE8", "#D6F0FF"))
def W1L2(lv):
    lv.gate(2)
    lv.idle(-1.5, 1.5)
    lv.smash(-1)
    lv.idle(0, kind="ShapeCube")
    lv.space(4)
    lv.smash(1)
    lv.idle(-1, 1)
    lv.finish(12)


@level(["ShapeCube", "ShapeCube", "ShapeBall"], sky=("#4A7FD6", "#FFE2B8"))
def W1L3(lv):
    lv.idle(0, kind="ShapeCube")
    lv.space(4)
    lv.gate(2)
    lv.smash(1, thick=0.8)
    lv.space(3)
    lv.smash(-1)
    lv.idle(-1.8, 0, 1.8)
    lv.space(1)
    lv.smash(1, tilt=16)
    lv.finish(12)


@level(["ShapeCube", "ShapeBall", "ShapeCube"], sky=("#2C6CC9", "#FFD1A3"))
def W1L4(lv):
    lv.gate(2)
    lv.smash(-1)
    lv.idle((-1.5, "ShapeCube"), (1.5, "ShapeBall"))
    lv.space(3)
    lv.smash(1, thick=0.8)
    lv.idle(0, kind="ShapeCube")
    lv.smash(-1, tilt=16)
    lv.space(3)
    lv.smash(1)
    lv.finish(11, run_in=6)


@level(["ShapeBall"] * 3, sky=("#F0A040", "#FFF0C8"))
def W1Bonus(lv):
    lv.gate(2)
    lv.idle(-2, 0, 2)
    lv.space(3)
    lv.smash(1)
    lv.space(3)
    lv.idle(-1.5, 1.5, kind="ShapeCube")
    lv.finish(13, run_in=7)


# World 2: gates that reward spreading. Breakable ridges feed gates in the lanes beside them.

@level(["ShapeBall"] * 3)
def W2L1(lv):
    lv.idle(0)
    lv.space(2)
    lv.smash(1)
    lv.idle(-1.5, 1.5)
    lv.wedge(2)
    lv.smash(-1)
    lv.finish(12)


@level(["ShapeBall", "ShapeCube", "ShapeBall"], sky=("#2A5A9C", "#FFC49A"))
def W2L2(lv):
    lv.wedge(2)
    lv.smash(-1)
    lv.idle(0, kind="ShapeCube")
    lv.wedge(2)
    lv.smash(1)
    lv.finish(14)


@level(["ShapeCube", "ShapeBall", "ShapeCube"], sky=("#17406F", "#F59A86"))
def W2L3(lv):
    lv.smash(1)
    lv.space(2)
    lv.idle(-2, 2)
    lv.smash(-1)
    lv.wedge(2)
    lv.smash(1, thick=0.8)
    lv.finish(13)


@level(["ShapeCube", "ShapeBall", "ShapeCube"], sky=("#123560", "#E58C9A"))
def W2L4(lv):
    lv.smash(1)
    lv.smash(-1, tilt=16)
    lv.idle(-1.5, 0, 1.5)
    lv.wedge(2)
    lv.smash(1)
    lv.finish(12)


@level(["ShapeBall"] * 3, sky=("#3C2F7A", "#FFB0C8"))
def W2Bonus(lv):
    lv.wedge(2)
    lv.idle(-1.5, 1.5)
    lv.smash(-1)
    lv.wedge(2)
    lv.smash(1)
    lv.finish(17)


# World 3: gaps that need lift. Only the light form crosses the planks over the lava.

@level(["ShapeBall"] * 3)
def W3L1(lv):
    lv.idle(0)
    lv.space(4)
    lv.gate(2)
    lv.smash(1)
    lv.idle(-1.5, 1.5)
    lv.bridge(-1)
    lv.space(1)
    lv.smash(1)
    lv.finish(11)


@level(["ShapeCube", "ShapeBall", "ShapeCube"], sky=("#2B1650", "#D0627A"))
def W3L2(lv):
    lv.gate(2)
    lv.smash(-1)
    lv.bridge(1)
    lv.idle(1.5, kind="ShapeCube")
    lv.smash(-1)
    lv.wedge(2)
    lv.smash(1)
    lv.finish(16)


@level(["ShapeCube", "ShapeBall", "ShapeCube"], sky=("#1A0F3A", "#B24A6E"))
def W3L3(lv):
    lv.idle(-1.5, 1.5)
    lv.smash(1)
    lv.bridge(-1)
    lv.gate(2)
    lv.bridge(1)
    lv.smash(-1, thick=0.8)
    lv.finish(8)


@level(["ShapeBall", "ShapeCube", "ShapeCube"], sky=("#140A2E", "#A83C5E"))
def W3L4(lv):
    lv.idle(-1.5, 1.5, kind="ShapeCube")
    lv.space(4)
    lv.gate(2)
    lv.smash(-1)
    lv.bridge(1)
    lv.bridge(-1)
    lv.smash(1)
    lv.finish(10)


@level(["ShapeBall"] * 3, sky=("#3A1C5C", "#FF9A6A"))
def W3Bonus(lv):
    lv.gate(2)
    lv.idle(-2, 0, 2)
    lv.bridge(1)
    lv.smash(-1)
    lv.finish(10)


# World 4: timing. Gates ride wheels and bars sweep the shaft; the group meets them in the form
# they want: light to linger where a gate comes round, heavy to break a bar before it sweeps the
# group into the lava.

@level(["ShapeBall"] * 3)
def W4L1(lv):
    lv.idle(0)
    lv.space(2.5)
    lv.wheel_gate(2)
    lv.smash(1)
    lv.sweeper()
    lv.smash(-1)
    lv.finish(12)


@level(["ShapeBall", "ShapeCube", "ShapeBall"], sky=("#1B4A85", "#FFD0B0"))
def W4L2(lv):
    lv.gate(2)
    lv.space(3)
    lv.sweeper()
    lv.idle(-1.5, 1.5)
    lv.smash(-1)
    lv.wheel_gate(2, speed=-55.0)
    lv.smash(1)
    lv.finish(15)


@level(["ShapeCube", "ShapeBall", "ShapeCube"], sky=("#123768", "#F7B79A"))
def W4L3(lv):
    lv.gate(2)
    lv.space(2)
    lv.wheel_gate(2, phase=180.0)
    lv.smash(1)
    lv.idle(-1.5, 1.5, kind="ShapeCube")
    lv.sweeper(speed=-85.0)
    lv.smash(-1, thick=0.8)
    lv.finish(15)


@level(["ShapeBall", "ShapeCube", "ShapeBall"], sky=("#0E2D5A", "#EFA48E"))
def W4L4(lv):
    lv.idle(-1.5, 0, 1.5)
    lv.space(3)
    lv.sweeper()
    lv.smash(-1)
    lv.wheel_gate(2, speed=65.0, phase=90.0)
    lv.sweeper(speed=-90.0)
    lv.smash(1)
    lv.finish(14)


@level(["ShapeBall"] * 3, sky=("#2A3F8C", "#FFE0A8"))
def W4Bonus(lv):
    lv.idle(-2, 0, 2)
    lv.space(3)
    lv.wheel_gate(2)
    lv.smash(1)
    lv.sweeper()
    lv.smash(-1)
    lv.finish(14)


# ---------------------------------------------------------------------------------------------
# Output

def write_levels(content):
    out = content / "scenes/levels"
    out.mkdir(parents=True, exist_ok=True)
    entries = []
    scenes = ["scenes/Boot.json"]
    # Every level is built before any file is written, so a level that breaks a rule leaves the
    # content as it was.
    levels = [make() for make in LEVELS]
    for order, lv in enumerate(levels):
        (out / f"{lv.name}.json").write_text(json.dumps(lv.scene(), indent=1) + "\n")
        scenes.append(f"scenes/levels/{lv.name}.json")
        entries.append({"scene": lv.name, "world": lv.world - 1, "cycle": lv.world > 1,
                        "bonus": lv.name.endswith("Bonus"), "boss": False, "tutorial": order == 0,
                        "ix": len(scenes) - 1, "order": order})
    (content / "scenes/build.json").write_text(json.dumps({"scenes": scenes}, indent=2) + "\n")
    set_level_list(content / "scenes/boot/core.json", entries)


def set_level_list(core_path, entries):
    """Replaces only the "Levels" array of the boot scene's loader; the rest of the file is kept as
    it stands (the other parts of the boot scene are authored by hand)."""
    text = core_path.read_text()
    m = re.search(r'"Levels"\s*:\s*\[', text)
    if not m:
        raise SystemExit(f"{core_path}: no \"Levels\" array in the HyperLoader to replace")
    depth, i = 1, m.end()
    while depth:
        depth += (text[i] == "[") - (text[i] == "]")
        i += 1
    indent = re.search(r'([ \t]*)"Levels"', text).group(1)
    items = (",\n" + indent + "  ").join(json.dumps(e) for e in entries)
    text = text[:m.start()] + '"Levels": [\n' + indent + "  " + items + "\n" + indent + "]" + text[i:]
    json.loads(text)  # refuse to leave a broken boot scene behind
    core_path.write_text(text)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--content", default=str(ROOT / "content"))
    a = p.parse_args()
    write_levels(Path(a.content))


if __name__ == "__main__":
    main()
