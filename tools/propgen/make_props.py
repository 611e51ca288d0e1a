#!/usr/bin/env python3
"""Writes the room props' templates (content/Props/*.json), their clips and materials.

One table of colours and one builder per prop; rerun after a change:
    python3 tools/propgen/make_props.py
`--check` compares what it would write with the committed files instead (a CTest runs it).
"""
import filecmp
import json
import os
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

# Our own palette for props: warm crate wood, slate weights, birch logs, sandstone rock.
COLOURS = {
    "Crate": "#A8743F",
    "CrateBand": "#6E4722",
    "Weight": "#4B5563",
    "Rope": "#C9B48A",
    "Log": "#D9C7A3",
    "LogEnd": "#8C6A43",
    "Rock": "#B58B62",
    "RockDark": "#8E6A49",
    "Spikes": "#9AA3AD",
    "SpikeBase": "#3F4650",
    "Lightning": "#7FE3FF",
    "TrapPost": "#39414D",
    "Gate": "#5F6B7A",
    "GateBand": "#E0A526",
    "Lever": "#E0A526",
    "LeverBase": "#2F3640",
}


def mesh(primitive, material, position=(0, 0, 0), scale=(1, 1, 1), rotation=None, name=None):
    node = {
        "name": name or material,
        "position": list(position),
        "scale": list(scale),
        "components": [
            {"$type": "MeshFilter", "primitive": primitive},
            {"$type": "MeshRenderer", "materials": ["Props/Materials/" + material]},
        ],
    }
    if rotation:
        node["rotation"] = list(rotation)
    return node


def box():
    # The crate is its four quarters: they are what bursts apart.
    pieces = []
    for i, (x, y) in enumerate([(-0.25, -0.25), (0.25, -0.25), (-0.25, 0.25), (0.25, 0.25)]):
        piece = mesh("Box", "Crate" if i % 3 == 0 else "CrateBand", (x, y, 0), (0.48, 0.48, 0.9),
                     name="Piece%d" % i)
        piece["layer"] = "NoCollision"
        piece["components"] += [
            {"$type": "Rigidbody", "isKinematic": True},
            {"$type": "BoxCollider"},
        ]
        pieces.append(piece)
    return {
        "name": "Box",
        "tag": "Box",
        "layer": "Box",
        "components": [
            {"$type": "Rigidbody", "mass": 1, "constraints": ["FreezeRotation"]},
            {"$type": "BoxCollider", "size": [1, 1, 1]},
            # The kick zone and the hero's aim range.
            {"$type": "SphereCollider", "isTrigger": True, "radius": 1.6},
            {
                "$type": "BoxView",
                "checkPoint": [{"ref": "CheckTop"}, {"ref": "CheckBottom"}],
                "autoCalculator": True,
            },
        ],
        "children": [{"name": "CheckTop", "position": [0, 0.35, 0]},
                     {"name": "CheckBottom", "position": [0, -0.35, 0]}] + pieces,
    }


def weight():
    rope = mesh("Cylinder", "Rope", (0, 2.0, 0), (0.08, 1.5, 0.08), name="Rope")
    # Its touch zone is on layer 2, as an enemy's sight is, so aim rays pass through it.
    rope["layer"] = 2
    rope["components"] += [
        {"$type": "BoxCollider", "isTrigger": True, "size": [3, 2, 3]},
        {"$type": "RopeWeightView", "weight": {"ref": "Weight"}},
    ]
    block = mesh("Box", "Weight", (0, 0, 0), (1.2, 1.0, 1.0), name="Weight")
    block["layer"] = "Weight"
    block["components"] += [
        {"$type": "Rigidbody", "mass": 5, "isKinematic": True, "useGravity": False,
         "constraints": ["FreezeRotation"]},
        {"$type": "BoxCollider", "isTrigger": True},
        {"$type": "MeshCollider", "$enabled": False, "isTrigger": True, "convex": True,
         "points": [[-0.5, -0.5, 0], [0.5, -0.5, 0], [0.5, 0.5, 0], [-0.5, 0.5, 0]]},
        {"$type": "WeightView", "rig": {"ref": "Weight"}, "collider": {"ref": "Weight"}},
    ]
    return {"name": "HangingWeight", "children": [rope, block]}


def log_pile():
    logs = []
    spots = [(-0.55, 0.25), (0.0, 0.25), (0.55, 0.25), (-0.28, 0.72), (0.28, 0.72)]
    for i, (x, y) in enumerate(spots):
        log = mesh("Cylinder", "Log", (x, y, 0), (0.48, 0.45, 0.48), (90, 0, 0), name="Log%d" % i)
        log["components"] += [
            {"$type": "Rigidbody", "mass": 0.5, "useGravity": False},
            {"$type": "BoxCollider", "size": [1, 2, 1]},
            # The touch zone, a little larger than the log.
            {"$type": "BoxCollider", "isTrigger": True, "size": [1.3, 2.2, 1.3]},
            {"$type": "WoodLogView"},
        ]
        logs.append(log)
    return {"name": "LogPile", "components": [{"$type": "WoodLogController"}], "children": logs}


def rock():
    pieces = []
    for i, (x, y, s) in enumerate([(-0.3, -0.3, 0.6), (0.3, -0.3, 0.6), (-0.25, 0.3, 0.55),
                                    (0.3, 0.28, 0.5)]):
        piece = mesh("Box", "Rock" if i % 2 == 0 else "RockDark", (x, y, 0), (s, s, 0.8),
                     (0, 0, 12 * (i - 1.5)), name="Piece%d" % i)
        piece["components"] += [
            {"$type": "Rigidbody", "isKinematic": True},
            {"$type": "BoxCollider"},
            {"$type": "CrackingRockView"},
        ]
        pieces.append(piece)
    target = {"name": "Target", "tag": "Rock",
              "components": [{"$type": "BoxCollider", "size": [1.2, 1.2, 1]}]}
    return {"name": "Rock", "components": [{"$type": "CrackingRockController"}],
            "children": pieces + [target]}


def spikes():
    teeth = [mesh("Cylinder", "Spikes", (-0.6 + 0.3 * i, 0.25, 0), (0.12, 0.25, 0.12),
                  name="Tooth%d" % i) for i in range(5)]
    base = mesh("Box", "SpikeBase", (0, 0.05, 0), (1.6, 0.1, 0.8), name="Base")
    return {"name": "Spikes", "components": [
        {"$type": "BoxCollider", "isTrigger": True, "center": [0, 0.3, 0], "size": [1.5, 0.6, 1]},
        {"$type": "SpikeView"}], "children": [base] + teeth}


def lightning_trap():
    bolt = mesh("Box", "Lightning", (0, 1.5, 0), (0.15, 3.0, 0.15), name="Lightning")
    # The bolt hurts like a weapon that swings by itself.
    bolt["layer"] = "EnemyAttack"
    bolt["components"] += [
        {"$type": "BoxCollider", "isTrigger": True, "size": [3, 1, 3]},
        {"$type": "EnemyAttack", "isAutoAttack": True, "mCollider": {"ref": "Lightning"}},
    ]
    posts = [mesh("Box", "TrapPost", (0, y, 0), (0.5, 0.3, 0.5), name=name)
             for name, y in (("PostBottom", 0), ("PostTop", 3.0))]
    return {"name": "LightningTrap",
            "components": [{"$type": "LightingTrapView", "lighting": {"ref": "Lightning"}}],
            "children": posts + [bolt]}


def gate_switch():
    # The lever is a child of a pivot the animator turns; a room adds its gates to `anims`.
    lever = mesh("Box", "Lever", (0, 0.35, 0), (0.12, 0.7, 0.12), name="Stick")
    pivot = {"name": "Lever", "rotation": [0, 0, 25], "children": [lever]}
    base = mesh("Box", "LeverBase", (0, 0, 0), (0.6, 0.2, 0.6), name="Base")
    # The rope target sits above the base, so the switch stands on a surface at its origin.
    return {"name": "GateSwitch", "tag": "Switch",
            "components": [{"$type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 1]},
                           {"$type": "Animator", "controller": "Props/Anim/Lever"},
                           {"$type": "GateSwitchView", "anims": [{"ref": ""}]}],
            "children": [base, pivot]}


def gate():
    # The door slides up into the ceiling while its switch is off.
    # Shut, it is a wall the hero clings to on its left face; a room turns the marker and its
    # line to the right face.
    door = mesh("Box", "Gate", (0, 1.5, 0), (0.6, 3.0, 1.0), name="Door")
    door["tag"] = "Wall"
    door["components"] += [{"$type": "BoxCollider"},
                           {"$type": "ReferenceENV", "envType": "WALL_RIGHT", "posCheck": {"ref": "Door/Line"}}]
    # Lever-yellow bands across its face, so it reads as a gate worked by the switch.
    bands = [mesh("Box", "GateBand", (0, y, -0.02), (1.06, 0.04, 1.02), name="Band%d" % i)
             for i, y in enumerate((-0.35, 0, 0.35))]
    door["children"] = [{"name": "Line", "position": [-0.5, 0, 0]}] + bands
    return {"name": "Gate", "components": [{"$type": "Animator", "controller": "Props/Anim/Gate"}],
            "children": [door]}


def clip(name, length, path, prop, value):
    return {"name": name, "length": length, "loop": False,
            "curves": [{"path": path, "property": prop,
                        "keys": [{"time": length, "value": list(value)}]}]}


def two_state_controller(on_state, on_clip, off_state, off_clip):
    """A controller that follows its switch: trigger "on" to one pose, "off" to the other."""
    return {
        "parameters": [{"name": "on", "type": "trigger"}, {"name": "off", "type": "trigger"}],
        "layers": [{
            "name": "Base",
            "defaultState": on_state,
            "states": [{"name": on_state, "clip": on_clip}, {"name": off_state, "clip": off_clip}],
            "anyState": [
                {"to": on_state, "conditions": ["on"], "duration": 0, "canTransitionToSelf": False},
                {"to": off_state, "conditions": ["off"], "duration": 0,
                 "canTransitionToSelf": False},
            ],
        }],
    }


ANIMS = {
    "GateClosed": clip("GateClosed", 0.4, "Door", "position", (0, 1.5, 0)),
    "GateOpen": clip("GateOpen", 0.4, "Door", "position", (0, 4.4, 0)),
    "LeverOn": clip("LeverOn", 0.15, "Lever", "rotation", (0, 0, 25)),
    "LeverOff": clip("LeverOff", 0.15, "Lever", "rotation", (0, 0, -25)),
    "Gate": two_state_controller("Closed", "Props/Anim/GateClosed", "Open", "Props/Anim/GateOpen"),
    "Lever": two_state_controller("On", "Props/Anim/LeverOn", "Off", "Props/Anim/LeverOff"),
}


PROPS = {
    "Box": box,
    "HangingWeight": weight,
    "LogPile": log_pile,
    "Rock": rock,
    "Spikes": spikes,
    "LightningTrap": lightning_trap,
    "GateSwitch": gate_switch,
    "Gate": gate,
}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def generate(out):
    for name, build in PROPS.items():
        write(os.path.join(out, "Props", name + ".json"), build())
    for name, data in ANIMS.items():
        write(os.path.join(out, "Props", "Anim", name + ".json"), data)
    for name, colour in COLOURS.items():
        write(os.path.join(out, "Props", "Materials", name + ".json"), {"color": colour})


def check():
    with tempfile.TemporaryDirectory() as tmp:
        generate(tmp)
        stale = []
        for folder, _, files in os.walk(os.path.join(tmp, "Props")):
            for f in files:
                made = os.path.join(folder, f)
                rel = os.path.relpath(made, tmp)
                kept = os.path.join(ROOT, rel)
                if not os.path.exists(kept) or not filecmp.cmp(made, kept, shallow=False):
                    stale.append(rel)
    for rel in stale:
        print("content/%s differs from tools/propgen (rerun make_props.py)" % rel)
    return 1 if stale else 0


def main():
    if sys.argv[1:] == ["--check"]:
        sys.exit(check())
    generate(os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ROOT)


if __name__ == "__main__":
    main()
