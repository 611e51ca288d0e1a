#!/usr/bin/env python3
"""Writes the room sources of campaign chapters 4-7 (rooms 31-39, 41-49, 51-59, 61-69) and
the palettes they wear.

Each room is a layout from the shared table below (the surfaces, the hero's start) plus its
foes and props; roomc then compiles the sources into the rooms the loader reads. Rerun after
a change, then the `update_rooms` target:
    python3 tools/roomgen/make_rooms.py
`--check` compares what it would write with the committed files instead (a CTest runs it).
"""
import argparse
import colorsys
import json
import os
import sys

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

# Width of every room here: the inner walls stand at x = +-3.2.
W = 6.4
HALF = W / 2

# One look per chapter: a hue and its saturation; the chapter's three palettes shade it, so
# neighbouring rooms differ while the chapter reads as one place.
CHAPTERS = {
    4: {"hue": 18, "names": ["Kiln", "Cinder", "Flare"], "sat": 0.55},
    5: {"hue": 192, "names": ["Lagoon", "Reef", "Tide"], "sat": 0.5},
    6: {"hue": 300, "names": ["Heather", "Lilac", "Mauve"], "sat": 0.35},
    7: {"hue": 44, "names": ["Gilt", "Onyx", "Brass"], "sat": 0.6},
}
# Lightness of each palette part for the three shades; the backdrop stays pale so the dark
# tunics of the foes read against it.
SHADES = [
    {"Floor": 0.42, "Wall": 0.26, "Ceiling": 0.19, "Ledge": 0.58, "Backdrop": 0.9},
    {"Floor": 0.34, "Wall": 0.2, "Ceiling": 0.14, "Ledge": 0.5, "Backdrop": 0.84},
    {"Floor": 0.48, "Wall": 0.3, "Ceiling": 0.22, "Ledge": 0.64, "Backdrop": 0.93},
]
# The gold chapter keeps near-black stone under bright trim.
DARK_STONE = {7: {"Wall": 0.6, "Ceiling": 0.5, "Floor": 0.75}}


def colour(hue, light, sat):
    r, g, b = colorsys.hls_to_rgb(hue / 360.0, light, sat)
    return "#%02X%02X%02X" % tuple(int(round(c * 255)) for c in (r, g, b))


def palettes():
    out = {}
    for chapter, look in CHAPTERS.items():
        for shade, name in zip(SHADES, look["names"]):
            for part, light in shade.items():
                sat = look["sat"]
                if part == "Backdrop":
                    sat *= 0.6
                sat *= DARK_STONE.get(chapter, {}).get(part, 1.0) ** 2
                out["%s%s" % (name, part)] = colour(look["hue"], light, sat)
    return out


def palette_of(n):
    chapter = (n - 1) // 10 + 1
    return CHAPTERS[chapter]["names"][(n % 10 - 1) % 3]


# ---- Layouts: the surfaces of a room and where its hero starts -----------------------------


def ledge(name, x, y, w, kind="ledge"):
    return {kind: name, "at": [x, y], "size": [w, 0.5]}


def floor():
    return [{"floor": "Floor", "at": [0, -0.6], "size": [W, 1.2]}]


def twin(left=4.5, right=4.9, wl=2.4, wr=2.4):
    """Two side ledges over the floor."""
    return floor() + [ledge("LedgeLeft", -HALF + wl / 2, left, wl),
                      ledge("LedgeRight", HALF - wr / 2, right, wr)]


def trio(left=3.2, middle=5.6, right=3.6):
    """Side ledges and a short one in the middle, higher."""
    return floor() + [ledge("LedgeLeft", -2.2, left, 2.0), ledge("LedgeMiddle", 0, middle, 1.6),
                      ledge("LedgeRight", 2.2, right, 2.0)]


def bridge(height=3.5, side="left"):
    """A bridge on one pillar, clung to from outside; the floor under it opens on the far side."""
    x = -1.6 if side == "left" else 1.6
    return floor() + [
        {"pillar": "Pillar", "at": [x, height / 2], "size": [0.8, height], "face": side},
        ledge("Bridge", 0, height + 0.25, 4)]


def column(height=3.6, top=1.6):
    """A pillar in the middle with a small ledge on it, and a ledge high on the left."""
    return floor() + [
        {"pillar": "Column", "at": [0.4, height / 2], "size": [0.8, height], "face": "left"},
        ledge("ColumnTop", 0.4, height + 0.25, top), ledge("LedgeLeft", -2.2, 5.0, 2.0)]


def canopy(low=3.4, roof=8.6):
    """Low side ledges and an overhang across the middle to swing from."""
    return floor() + [ledge("LedgeLeft", -2.4, low, 1.6), ledge("LedgeRight", 2.4, low + 0.4, 1.6),
                      ledge("Canopy", 0, roof, 3.0, kind="overhang")]


def terrace(step=1.0):
    """Raised floor blocks on both sides of a sunken middle."""
    top = step
    return [{"floor": "FloorLeft", "at": [-2.2, (top - 1.2) / 2], "size": [2.0, top + 1.2]},
            {"floor": "FloorMiddle", "at": [0, -0.6], "size": [2.4, 1.2]},
            {"floor": "FloorRight", "at": [2.2, (top - 1.2) / 2], "size": [2.0, top + 1.2]},
            ledge("LedgeLeft", -2.2, 5.0, 2.0), ledge("LedgeRight", 2.2, 5.4, 2.0)]


def tower(height=16):
    """A tall room climbed ledge by ledge; the camera follows the hero up."""
    return floor() + [ledge("Ledge1", -2.0, 4.5, 2.4), ledge("Ledge2", 2.0, 8.0, 2.4),
                      ledge("Ledge3", -1.8, 11.0, 2.8), ledge("Ledge4", 1.9, 13.2, 2.6)]


LAYOUTS = {"twin": twin, "trio": trio, "bridge": bridge, "column": column, "canopy": canopy,
           "terrace": terrace, "tower": tower}

# Frames and camera anchors: one screen, or a tall room whose camera climbs.
SCREEN = ({"width": W, "height": 10.5}, {"min": -1, "bottom": 4.1, "top": 4.5})
TALL = ({"width": W, "height": 16, "backdrop": [-7.1, 17.2]}, {"min": -1, "bottom": 4.1, "top": 10})

# ---- The rooms ---------------------------------------------------------------------------
# Each: layout (name, keyword arguments), the hero's start, then foes and props as
# (kind, x, y[, extra]): y is the top of the surface it stands on (a prop's origin). The extra
# is a face ("left" turns a foe; a gate's is the side the hero clings to) or, for a switch,
# the names of its gates. Names are numbered per kind.
ROOMS = {
    # Chapter 4: the kinds of chapters 2 and 3 mixed; three foes, rising to five.
    31: ("twin", {}, (-2.2, 0),
         [("shield", 1.5, 0), ("axe", -2.0, 4.75), ("bomb", 2.0, 5.15, "left")]),
    32: ("trio", {}, (-2.2, 0),
         [("sword", 2.4, 0, "left"), ("enemy", -2.2, 3.45), ("axe", 2.2, 3.85, "left"),
          ("box", 0, 0.5)]),
    33: ("bridge", {}, (-1.2, 4.0),
         [("sword", 2.7, 0, "left"), ("enemy", 1.7, 0, "left"), ("bomb", 0.4, 0, "left"),
          ("axe", 1.2, 4.0, "left")]),
    34: ("column", {}, (-2.4, 0),
         [("barrel", -2.2, 5.25), ("sword", 0.4, 4.1, "left"), ("axe", 2.6, 0, "left"),
          ("enemy", 1.5, 0, "left"), ("spikes", -1.0, 0)]),
    35: ("canopy", {}, (-2.4, 0),
         [("shield", 0, 0), ("bomb", -2.4, 3.65), ("sword", 2.4, 4.05, "left"),
          ("enemy", 2.6, 0, "left")]),
    36: ("terrace", {}, (-2.4, 1.0),
         [("sword", 0, 0), ("axe", 2.2, 1.0, "left"), ("enemy", 2.2, 5.65, "left"),
          ("bomb", -2.2, 5.25), ("weight", 0, 2.9)]),
    37: ("twin", {"left": 3.8, "right": 5.6}, (-2.2, 0),
         [("shield", -0.4, 0), ("barrel", 2.5, 0, "left"), ("sword", -2.6, 4.05),
          ("enemy", -1.4, 4.05, "left"), ("bomb", 2.0, 5.85, "left")]),
    38: ("tower", {}, (-2.4, 0),
         [("shield", 0.2, 0), ("sword", 2.6, 0, "left"), ("axe", -2.0, 4.75),
          ("bomb", -1.8, 11.25), ("sword", 1.9, 13.45, "left")]),
    39: ("bridge", {"height": 4.0}, (-2.6, 0),
         [("barrel", 0, 0), ("enemy", 2.6, 0, "left"), ("bomb", -1.4, 4.5),
          ("sword", 0, 4.5), ("axe", 1.4, 4.5, "left")]),
    # Chapter 5: three foes again after the boss, rising to six; weights and logs return.
    41: ("canopy", {}, (-2.4, 0),
         [("sword", 2.4, 4.05, "left"), ("enemy", -2.4, 3.65), ("bomb", 2.5, 0, "left"),
          ("box", 0, 0.5)]),
    42: ("twin", {"left": 3.6, "right": 5.6}, (-2.2, 0),
         [("shield", -0.2, 0), ("axe", 2.0, 5.85, "left"), ("sword", -2.0, 3.85),
          ("enemy", 2.4, 0, "left"), ("weight", 2.4, 2.6)]),
    # The gate reaches the right ledge's underside: the sword behind it waits for the lever
    # on the floor behind the hero.
    43: ("trio", {"left": 3.0, "middle": 5.4, "right": 3.25}, (-1.6, 0),
         [("barrel", 2.2, 3.5, "left"), ("bomb", -2.2, 3.25), ("sword", 0, 5.65),
          ("enemy", 0.3, 0, "left"), ("gate", 1.4, 0, "left"), ("sword", 2.5, 0, "left"),
          ("switch", -2.65, 0, ["Gate1"])]),
    44: ("column", {}, (-2.4, 0),
         [("sword", 0.4, 4.1, "left"), ("axe", -2.2, 5.25), ("bomb", 1.5, 0, "left"),
          ("enemy", 2.7, 0, "left"), ("lightning", -1.0, 0)]),
    45: ("terrace", {"step": 1.2}, (-2.4, 1.2),
         [("sword", 0.3, 0, "left"), ("enemy", -0.6, 0), ("barrel", 2.4, 1.2, "left"),
          ("axe", -2.2, 5.25), ("bomb", 2.2, 5.65, "left")]),
    46: ("tower", {}, (-2.4, 0),
         [("sword", 2.4, 0, "left"), ("barrel", -2.0, 4.75), ("axe", -2.4, 11.25),
          ("enemy", -1.0, 11.25, "left"), ("bomb", 1.9, 13.45, "left"), ("box", 0.6, 0.5)]),
    47: ("bridge", {}, (-1.0, 4.0),
         [("sword", 2.7, 0, "left"), ("bomb", 1.8, 0, "left"), ("barrel", 0.5, 0, "left"),
          ("sword", -0.5, 0), ("axe", 1.3, 4.0, "left")]),
    48: ("twin", {}, (-2.2, 0),
         [("shield", -0.4, 0), ("barrel", 2.5, 0, "left"), ("axe", -2.4, 4.75),
          ("enemy", -1.4, 4.75, "left"), ("bomb", 1.6, 5.15, "left"), ("sword", 2.7, 5.15, "left")]),
    49: ("trio", {}, (-2.6, 0),
         [("sword", 2.7, 0, "left"), ("shield", -0.2, 0), ("axe", -2.6, 3.45),
          ("sword", -1.6, 3.45, "left"), ("bomb", 2.2, 3.85, "left"), ("barrel", 0, 5.85, "left")]),
    # Chapter 6: four foes after the boss, rising to six; rocks and traps in the way.
    51: ("twin", {}, (-2.2, 0),
         [("sword", 2.4, 0, "left"), ("bomb", -2.6, 4.75), ("enemy", -1.4, 4.75, "left"),
          ("axe", 2.0, 5.15, "left")]),
    52: ("canopy", {}, (-2.4, 0),
         [("shield", 0, 0), ("sword", 2.4, 4.05, "left"), ("barrel", 2.6, 0, "left"),
          ("axe", -2.4, 3.65), ("rock", 2.4, 6.8)]),
    53: ("terrace", {}, (-2.4, 1.0),
         [("sword", 0, 0), ("bomb", 2.2, 1.0, "left"), ("axe", -2.2, 5.25),
          ("barrel", 2.2, 5.65, "left"), ("enemy", 0.7, 0, "left"), ("lightning", -0.7, 0)]),
    54: ("column", {}, (-2.4, 0),
         [("sword", 0.4, 4.1, "left"), ("axe", -2.6, 5.25), ("enemy", -1.6, 5.25, "left"),
          ("barrel", 1.6, 0, "left"), ("bomb", 2.7, 0, "left"), ("logs", -1.0, 0)]),
    55: ("bridge", {"side": "right"}, (-1.2, 4.0),
         [("sword", 2.6, 0, "left"), ("bomb", -2.6, 0), ("barrel", 0.3, 0, "left"),
          ("axe", 1.3, 4.0, "left"), ("enemy", 0.2, 4.0, "left")]),
    56: ("tower", {}, (-2.4, 0),
         [("shield", 0.2, 0), ("sword", 2.6, 0, "left"), ("barrel", -2.4, 4.75),
          ("bomb", -1.2, 4.75, "left"), ("axe", -1.8, 11.25), ("sword", 1.9, 13.45, "left"),
          ("lightning", 2.0, 8.25)]),
    57: ("twin", {"left": 3.6, "right": 5.6}, (-2.2, 0),
         [("shield", -0.3, 0), ("barrel", 2.5, 0, "left"), ("sword", -2.6, 3.85),
          ("axe", -1.4, 3.85, "left"), ("bomb", 1.6, 5.85, "left"), ("enemy", 2.7, 5.85, "left"),
          ("weight", 1.2, 2.6)]),
    58: ("trio", {"left": 3.0, "middle": 5.4, "right": 3.25}, (-1.6, 0),
         [("sword", 2.5, 0, "left"), ("enemy", 0.3, 0, "left"), ("axe", -2.2, 3.25),
          ("barrel", 2.2, 3.5, "left"), ("bomb", 0, 5.65, "left"), ("rock", 0, 8.2),
          ("gate", 1.4, 0, "left"), ("switch", -2.65, 0, ["Gate1"])]),
    59: ("canopy", {}, (-2.4, 0),
         [("shield", 0, 0), ("sword", 2.6, 0, "left"), ("axe", -2.8, 3.65),
          ("enemy", -1.9, 3.65, "left"), ("barrel", 1.9, 4.05, "left"), ("bomb", 2.8, 4.05, "left")]),
    # Chapter 7: four foes after the boss, rising to seven.
    61: ("trio", {}, (-2.6, 0),
         [("sword", 2.6, 0, "left"), ("axe", -2.2, 3.45), ("bomb", 2.2, 3.85, "left"),
          ("enemy", 0, 5.85)]),
    62: ("column", {}, (-2.4, 0),
         [("sword", 0.4, 4.1, "left"), ("barrel", 2.6, 0, "left"), ("axe", -2.6, 5.25),
          ("bomb", -1.6, 5.25, "left"), ("enemy", 1.5, 0, "left"), ("lightning", -1.0, 0)]),
    63: ("terrace", {}, (-2.4, 1.0),
         [("sword", 0, 0), ("barrel", 2.4, 1.0, "left"), ("axe", -2.6, 5.25),
          ("enemy", -1.6, 5.25, "left"), ("bomb", 2.2, 5.65, "left"), ("weight", 0, 2.9)]),
    64: ("twin", {}, (-2.2, 0),
         [("shield", -0.2, 0), ("barrel", 2.5, 0, "left"), ("sword", -2.6, 4.75),
          ("axe", -1.4, 4.75, "left"), ("bomb", 2.0, 5.15, "left"), ("rock", 2.0, 7.6)]),
    65: ("bridge", {"height": 4.0, "side": "right"}, (-2.6, 0),
         [("enemy", -0.7, 0), ("sword", 0.5, 0, "left"), ("barrel", 2.6, 0, "left"),
          ("bomb", -1.4, 4.5), ("sword", 0, 4.5, "left"), ("axe", 1.4, 4.5, "left")]),
    66: ("tower", {}, (-2.4, 0),
         [("shield", 0.2, 0), ("barrel", 2.6, 0, "left"), ("axe", -2.4, 4.75),
          ("sword", -1.2, 4.75, "left"), ("bomb", -1.8, 11.25), ("sword", 1.9, 13.45, "left"),
          ("lightning", 2.0, 8.25)]),
    67: ("canopy", {}, (-2.4, 0),
         [("shield", 0, 0), ("barrel", 2.6, 0, "left"), ("axe", -2.8, 3.65),
          ("enemy", -1.9, 3.65, "left"), ("bomb", 2.8, 4.05, "left"), ("sword", 1.9, 4.05, "left")]),
    68: ("trio", {"left": 3.25}, (-0.3, 0),
         [("sword", -2.6, 0), ("gate", -1.4, 0, "right"), ("switch", 1.0, 0, ["Gate1"]),
          ("barrel", 2.7, 0, "left"), ("axe", -2.6, 3.5), ("sword", -1.6, 3.5, "left"),
          ("bomb", 2.2, 3.85, "left"), ("sword", 0, 5.85)]),
    69: ("twin", {}, (-2.2, 0),
         [("shield", -0.6, 0), ("enemy", 1.7, 0, "left"), ("barrel", 2.7, 0, "left"),
          ("sword", -2.6, 4.75), ("axe", -1.4, 4.75, "left"), ("bomb", 1.6, 5.15, "left"),
          ("sword", 2.7, 5.15, "left")]),
}


def piece(kind, name, x, y, face=None):
    p = {kind: name, "at": [x, y]}
    if face:
        p["face"] = face
    return p


def number(v):
    v = round(v, 4)
    return int(v) if v == int(v) else v


def tidy(obj):
    if isinstance(obj, dict):
        return {k: tidy(v) for k, v in obj.items()}
    if isinstance(obj, list):
        return [tidy(v) for v in obj]
    if isinstance(obj, float):
        return number(obj)
    return obj


def room_source(n, row):
    layout, args, hero, things = row
    frame, camera = TALL if layout == "tower" else SCREEN
    pieces = LAYOUTS[layout](**args)
    pieces.append({"hero": "HeroRig", "at": [hero[0], hero[1] + 0.8]})
    counts = {}
    for thing in things:
        kind, x, y = thing[:3]
        extra = thing[3] if len(thing) > 3 else None
        face = extra if isinstance(extra, str) else None
        counts[kind] = counts.get(kind, 0) + 1
        label = {"enemy": "Enemy", "sword": "Sword", "shield": "Shield", "axe": "Axe",
                 "bomb": "Bomber", "barrel": "Barrel", "box": "Box", "weight": "Weight",
                 "logs": "Logs", "rock": "Rock", "spikes": "Spikes",
                 "lightning": "Lightning", "gate": "Gate", "switch": "Switch"}[kind]
        p = piece(kind, "%s%d" % (label, counts[kind]), x, y, face)
        if kind == "switch":
            p["gates"] = extra
        pieces.append(p)
    lines = ['{', ' "name": "Level %d",' % n, ' "palette": "%s",' % palette_of(n),
             ' "frame": %s,' % json.dumps(frame), ' "camera": %s,' % json.dumps(camera),
             ' "pieces": [']
    body = [json.dumps(tidy(p)) for p in pieces]
    lines.append(",\n".join("  " + b for b in body))
    lines += [' ]', '}']
    return "\n".join(lines) + "\n"


def outputs():
    files = {}
    for n, row in sorted(ROOMS.items()):
        files[os.path.join("Levels", "Sources", "Level %d.room" % n)] = room_source(n, row)
    for name, c in sorted(palettes().items()):
        files[os.path.join("Levels", "Materials", name + ".json")] = json.dumps({"color": c}) + "\n"
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="exit 1 when a committed file differs from what this writes")
    parser.add_argument("--out", default=CONTENT)
    args = parser.parse_args()
    stale = []
    for rel, text in outputs().items():
        path = os.path.join(args.out, rel)
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(rel)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for rel in stale:
        print("%s: differs from tools/roomgen/make_rooms.py; rerun it" % rel, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
