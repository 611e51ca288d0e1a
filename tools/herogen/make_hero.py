#!/usr/bin/env python3
"""Writes the hero's skin models, poses, animator controllers and materials under content/Player,
and the shop's dancing preview models under content/Shop.

Run: python3 tools/herogen/make_hero.py. The files it writes are plain content; hand edits to
them are lost on the next run, so change the tables here instead.
  --lineup DIR    a scene of every skin, for `vantor sim --content DIR --shot 0.2:skins.png`
  --showcase DIR  a room of single poses (own controllers, so no game code is needed)
"""
import json
import math
import os

# Writes into content/Player/ of the repository this tool lives in.
HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Player")
OUT = HERE

# Rotations: degrees, Euler applied z, then x, then y. The model faces +z with its left side
# (+x) towards the camera, so the left hand (rope L, the floor aim) is the one in view; a
# positive x angle swings a hanging limb backwards.


def q_axis(axis, deg):
    h = math.radians(deg) / 2
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def q_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def q_inv(q):
    return (-q[0], -q[1], -q[2], q[3])


def q_euler(e):
    return q_mul(q_axis((0, 1, 0), e[1]), q_mul(q_axis((1, 0, 0), e[0]), q_axis((0, 0, 1), e[2])))


def q_list(q, prev=None):
    q = list(q)
    # Keep neighbouring keys in one hemisphere so that blending goes the short way.
    if prev is not None and sum(a * b for a, b in zip(q, prev)) < 0:
        q = [-c for c in q]
    return [round(c, 5) for c in q]


THIGH, SHIN = 0.34, 0.36
ROT_JOINTS = ["Body", "Body/Head", "Body/ArmL", "Body/ArmL/ForeArmL", "Body/ArmR",
              "Body/ArmR/ForeArmR", "Body/LegL", "Body/LegL/ShinL", "Body/LegR", "Body/LegR/ShinR"]


class Pose:
    def __init__(self, body=(0, 0.70, 0), body_rot=(0, 0, 0), head=0, arm_l=(0, 0), arm_r=(0, 0),
                 leg_l=(0, 0), leg_r=(0, 0), shadow=True):
        self.body = list(body)
        self.body_rot = body_rot
        self.shadow = shadow
        self.rot = {
            "Body": q_euler(body_rot),
            "Body/Head": q_euler((head, 0, 0)),
            "Body/ArmL": q_euler((arm_l[0], 0, 0)),
            "Body/ArmL/ForeArmL": q_euler((arm_l[1], 0, 0)),
            "Body/ArmR": q_euler((arm_r[0], 0, 0)),
            "Body/ArmR/ForeArmR": q_euler((arm_r[1], 0, 0)),
            "Body/LegL": q_euler((leg_l[0], 0, 0)),
            "Body/LegL/ShinL": q_euler((leg_l[1], 0, 0)),
            "Body/LegR": q_euler((leg_r[0], 0, 0)),
            "Body/LegR/ShinR": q_euler((leg_r[1], 0, 0)),
        }
        self.legs = (leg_l, leg_r)

    def stand(self, sole=0.03):
        """Raises or lowers the hips so that the lower foot rests on the floor."""
        def foot(angles):
            total, y = self.body_rot[0], 0.0
            for a, length in zip(angles, (THIGH, SHIN)):
                total += a
                y -= math.cos(math.radians(total)) * length
            return y
        self.body[1] = round(sole - min(foot(self.legs[0]), foot(self.legs[1])), 4)
        return self

    def aim(self, arm, angle):
        """Points the straightened arm along the aim angle (0 up, 90 behind, 270 ahead)."""
        target = q_euler((180 - angle, 0, 0))
        self.rot["Body/Arm" + arm] = q_mul(q_inv(q_euler(self.body_rot)), target)
        self.rot["Body/Arm%s/ForeArm%s" % (arm, arm)] = q_euler((0, 0, 0))
        return self

    def shift(self, dy=0.0, dz=0.0):
        self.body[1] = round(self.body[1] + dy, 4)
        self.body[2] = round(self.body[2] + dz, 4)
        return self


# --- the poses

def ground_idle():
    # A low spider crouch: front knee up, back knee down, the near hand ready on the floor.
    return Pose(body_rot=(35, 0, 0), head=-38, arm_l=(-58, -5), arm_r=(-100, -55),
                leg_l=(-115, 135), leg_r=(-25, 105)).stand()


def wall_idle():
    # Facing the wall a hand's width away: knees bent, soles and the far hand on it.
    return Pose(body=(0, 0.66, -0.02), body_rot=(-6, 0, 0), head=-12, arm_l=(-125, 10),
                arm_r=(-75, -25), leg_l=(-105, 75), leg_r=(-70, 60), shadow=False)


def ceiling_idle():
    # Upside down: the body turned about its forward axis, soles on the ceiling.
    return Pose(body=(0, 0.96, 0), body_rot=(-10, 0, 180), head=-25, arm_l=(-45, -40),
                arm_r=(-75, -20), leg_l=(-25, 40), leg_r=(20, 25), shadow=False)


def air_idle():
    return Pose(body=(0, 0.75, 0), body_rot=(10, 0, 0), head=-10, arm_l=(-125, -30),
                arm_r=(40, -35), leg_l=(-55, 75), leg_r=(25, 60), shadow=False)


def aim_ground():
    return Pose(body_rot=(15, 0, 0), head=-15, arm_r=(-40, -60), leg_l=(-105, 125),
                leg_r=(-20, 100)).stand()


def aim_wall():
    return Pose(body=(0, 0.66, -0.04), body_rot=(-4, 0, 0), head=-8, arm_l=(-120, 15),
                leg_l=(-105, 80), leg_r=(-75, 65), shadow=False)


def aim_ceiling():
    return Pose(body=(0, 0.96, 0), body_rot=(-6, 0, 180), head=-20, arm_l=(-60, -30),
                leg_l=(-25, 40), leg_r=(20, 25), shadow=False)


def aim_air():
    return Pose(body=(0, 0.75, 0), body_rot=(4, 0, 0), head=-6, arm_l=(-60, -40),
                leg_l=(-50, 80), leg_r=(30, 50), shadow=False)


SWINGS = {
    # rope arm, arm angle along the rope, body lean, legs: one per class of aim
    1: dict(body_rot=(55, 0, 0), head=-40, arm_l=(-145, 0), arm_r=(30, -40),
            leg_l=(25, 50), leg_r=(45, 30)),                       # across
    2: dict(body_rot=(30, 0, 0), head=-30, arm_l=(-165, 0), arm_r=(20, -50),
            leg_l=(-10, 70), leg_r=(35, 40)),                      # up and across
    3: dict(body_rot=(0, 0, 0), head=-20, arm_l=(-180, 0), arm_r=(-170, -20),
            leg_l=(-60, 100), leg_r=(-20, 90)),                    # straight up
    4: dict(body_rot=(-30, 0, 0), head=10, arm_l=(-40, -60), arm_r=(-50, 0),
            leg_l=(-80, 60), leg_r=(-60, 80)),                     # down
}

ATTACKS = {
    1: dict(body_rot=(-25, 0, 0), head=-10, arm_l=(40, -70), arm_r=(30, -80),
            leg_l=(-95, 0), leg_r=(-40, 90)),                      # flying kick
    2: dict(body_rot=(45, 0, 0), head=-45, arm_l=(-120, -10), arm_r=(-100, 0),
            leg_l=(40, 40), leg_r=(20, 20)),                       # punch ahead
    3: dict(body_rot=(-10, 0, 0), head=-20, arm_l=(-200, -30), arm_r=(-190, -30),
            leg_l=(-110, 120), leg_r=(-90, 120)),                  # overhead smash
}


def die_pose():
    return Pose(body=(0, 0.22, -0.35), body_rot=(-80, 0, 0), head=25, arm_l=(-170, 0),
                arm_r=(60, -20), leg_l=(-40, 20), leg_r=(-10, 0), shadow=False)


# --- clips

def clip(name, keys, length, loop=False):
    """keys: list of (time, Pose). Every joint is keyed so a pose never depends on the last."""
    curves = []
    body_keys = [{"time": t, "value": p.body} for t, p in keys]
    curves.append({"path": "Body", "property": "position", "keys": body_keys})
    for joint in ROT_JOINTS:
        prev = None
        out = []
        for t, p in keys:
            v = q_list(p.rot[joint], prev)
            prev = v
            out.append({"time": t, "value": v})
        curves.append({"path": joint, "property": "rotation", "keys": out})
    curves.append({"path": "Shadow", "property": "active",
                   "keys": [{"time": keys[0][0], "value": keys[0][1].shadow}]})
    write("Anim/" + name, {"name": name, "length": length, "loop": loop, "curves": curves})


def breathing(name, make, depth):
    a, b = make(), make().shift(dy=-depth)
    clip(name, [(0, a), (0.6, b), (1.2, make())], 1.2, loop=True)


def landing(name, make, depth):
    a = make().shift(dy=-depth)
    clip(name, [(0, a), (0.08, make().shift(dy=-depth * 1.4)), (0.25, make())], 0.25)


def sweep(name, make, arm):
    keys = []
    steps = 16
    for i in range(steps + 1):
        keys.append((round(i / steps, 5), make().aim(arm, 360.0 * i / steps)))
    clip(name, keys, 1.0)


def write(rel, data, root=None):
    path = os.path.join(root or OUT, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def make_clips():
    breathing("Ground_Idle", ground_idle, 0.02)
    breathing("Wall_Idle", wall_idle, 0.015)
    breathing("Celing_Idle", ceiling_idle, -0.015)
    landing("Ground_Rebounce", ground_idle, 0.08)
    landing("Wall_Rebounce", wall_idle, 0.0)
    landing("Celing_Rebounce", ceiling_idle, -0.06)
    clip("Air_Idle", [(0, air_idle()), (0.5, air_idle().shift(dy=-0.03)), (1.0, air_idle())], 1.0,
         loop=True)
    clip("Aim_Ground_Idle", [(0, ground_idle())], 0)
    sweep("Aim_Ground", aim_ground, "L")
    sweep("Aim_Wall", aim_wall, "R")
    sweep("Aim_Celing", aim_ceiling, "R")
    sweep("Aim_Air", aim_air, "R")
    for n, kw in SWINGS.items():
        p = Pose(body=(0, 0.72, 0), shadow=False, **kw)
        clip("Swing_0%d" % n, [(0, p), (0.3, Pose(body=(0, 0.74, 0), shadow=False, **kw))], 0.3)
    for n, kw in ATTACKS.items():
        wind = Pose(body=(0, 0.72, 0), shadow=False, **kw)
        hit = Pose(body=(0, 0.72, 0.05), shadow=False, **kw)
        clip("Attack_0%d" % n, [(0, wind), (0.15, hit)], 0.15)
    stand = ground_idle()
    clip("Die", [(0, stand), (0.35, die_pose())], 0.35)


def make_controllers():
    states = [
        ("Aim_Ground_Idle", None), ("Ground_Idle", "idle"), ("Ground_Rebounce", None),
        ("Wall_Idle", None), ("Wall_Rebounce", None), ("Celing_Idle", None),
        ("Celing_Rebounce", None), ("Air_Idle", None), ("Aim_Ground", None), ("Aim_Wall", None),
        ("Aim_Celing", None), ("Aim_Air", None), ("Swing_01", None), ("Swing_02", None),
        ("Swing_03", None), ("Swing_04", None), ("Attack_01", None), ("Attack_02", None),
        ("Attack_03", None), ("Die", None)]
    out = []
    for name, _ in states:
        s = {"name": name, "clip": "Player/Anim/" + name}
        if name.endswith("_Rebounce"):
            s["transitions"] = [{"to": name.replace("Rebounce", "Idle"), "exitTime": 1}]
        out.append(s)
    any_state = [
        {"to": "Ground_Rebounce", "conditions": ["idle1"], "duration": 0.08},
        {"to": "Wall_Rebounce", "conditions": ["idle2"], "duration": 0.08},
        {"to": "Celing_Rebounce", "conditions": ["idle3"], "duration": 0.08},
        # The pose check fires this one again while it plays; taking it keeps it from lingering.
        {"to": "Air_Idle", "conditions": ["idle4"], "duration": 0.1, "canTransitionToSelf": True},
        {"to": "Aim_Ground", "conditions": ["see1"], "duration": 0.05},
        {"to": "Aim_Wall", "conditions": ["see2"], "duration": 0.05},
        {"to": "Aim_Celing", "conditions": ["see3"], "duration": 0.05},
        {"to": "Aim_Air", "conditions": ["see4"], "duration": 0.05},
        {"to": "Swing_01", "conditions": ["swing1"], "duration": 0.05},
        {"to": "Swing_02", "conditions": ["swing2"], "duration": 0.05},
        {"to": "Swing_03", "conditions": ["swing3"], "duration": 0.05},
        {"to": "Swing_04", "conditions": ["swing4"], "duration": 0.05},
        {"to": "Die", "conditions": ["die"], "duration": 0.05},
    ]
    params = [{"name": n, "type": "trigger"} for n in
              ["idle1", "idle2", "idle3", "idle4", "see1", "see2", "see3", "see4", "swing1",
               "swing2", "swing3", "swing4", "die"]]
    write("Anim/Hero", {"parameters": params,
                        "layers": [{"name": "Base", "defaultState": "Aim_Ground_Idle",
                                    "states": out, "anyState": any_state}]})
    # The hit flash swaps the torso for its flashing twin.
    def flash(name, keys, length, loop):
        write("Anim/" + name, {"name": name, "length": length, "loop": loop, "curves": [
            {"path": "Torso", "property": "active",
             "keys": [{"time": t, "value": not on} for t, on in keys]},
            {"path": "TorsoHit", "property": "active",
             "keys": [{"time": t, "value": on} for t, on in keys]}]})
    flash("Hit_Flash", [(0, True), (0.08, False), (0.16, True)], 0.16, True)
    flash("Hit_Normal", [(0, False)], 0, False)
    write("Anim/HeroHit", {
        "parameters": [{"name": "OnHit", "type": "trigger"}, {"name": "OnNormal", "type": "trigger"}],
        "layers": [{"name": "Base", "defaultState": "Normal", "states": [
            {"name": "Normal", "clip": "Player/Anim/Hit_Normal"},
            {"name": "Hit", "clip": "Player/Anim/Hit_Flash"}],
            "anyState": [{"to": "Hit", "conditions": ["OnHit"]},
                         {"to": "Normal", "conditions": ["OnNormal"]}]}]})


# --- the shop's dances: loops of whole-body keys (Euler triples per joint)

SHOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Shop")
STAND_Y = 0.73  # hips height with straight legs and the soles on the floor


def dpose(body=(0, 0, 0), body_rot=(0, 0, 0), head=(0, 0, 0), arm_l=(0, 0, 0), fore_l=(0, 0, 0),
          arm_r=(0, 0, 0), fore_r=(0, 0, 0), leg_l=(0, 0, 0), shin_l=(0, 0, 0), leg_r=(0, 0, 0),
          shin_r=(0, 0, 0)):
    """`body` is the hips' offset from standing; angles in degrees as (x, y, z). A negative x
    lifts a hanging limb forwards; +z swings the left limbs out to the side, -z the right."""
    return {
        "pos": [round(body[0], 4), round(STAND_Y + body[1], 4), round(body[2], 4)],
        "Body": body_rot, "Body/Head": head, "Body/ArmL": arm_l, "Body/ArmL/ForeArmL": fore_l,
        "Body/ArmR": arm_r, "Body/ArmR/ForeArmR": fore_r, "Body/LegL": leg_l,
        "Body/LegL/ShinL": shin_l, "Body/LegR": leg_r, "Body/LegR/ShinR": shin_r,
    }


def knees(bend):
    """Hips drop for knees bent by `bend` degrees (thigh forwards, shin back)."""
    drop = THIGH * (1 - math.cos(math.radians(bend))) + SHIN * (1 - math.cos(math.radians(bend)))
    return -round(drop, 4)


def dance_clip(name, keys, length):
    curves = [{"path": "Body", "property": "position",
               "keys": [{"time": t, "value": p["pos"]} for t, p in keys]}]
    for joint in ROT_JOINTS:
        prev, out = None, []
        for t, p in keys:
            v = q_list(q_euler(p[joint]), prev)
            prev = v
            out.append({"time": t, "value": v})
        curves.append({"path": joint, "property": "rotation", "keys": out})
    write("Anim/" + name, {"name": name, "length": length, "loop": True, "curves": curves},
          root=SHOP)


def loop(name, poses, length):
    """Evenly spaced poses, closed by the first one again."""
    step = length / len(poses)
    keys = [(round(i * step, 4), p) for i, p in enumerate(poses)] + [(length, poses[0])]
    dance_clip(name, keys, length)


def make_dances():
    # 01 wave: both arms overhead, swaying with the hips.
    def wave(side):
        return dpose(body=(0.07 * side, 0, 0), body_rot=(0, 0, -7 * side), head=(0, 0, 6 * side),
                     arm_l=(0, 0, 160 - 20 * side), fore_l=(0, 0, 10),
                     arm_r=(0, 0, -160 - 20 * side), fore_r=(0, 0, -10),
                     leg_l=(0, 0, 4), leg_r=(0, 0, -4))
    loop("Dance_01", [wave(1), wave(-1)], 1.2)

    # 02 bounce: knees pump twice a loop, fists punch forwards in turn.
    def bounce(down, left):
        k = 28 if down else 4
        return dpose(body=(0, knees(k), 0), body_rot=(8 if down else 0, 0, 0),
                     head=(10 if down else -4, 0, 0),
                     arm_l=(-95 if left else -25, 0, 8), fore_l=(-10 if left else -90, 0, 0),
                     arm_r=(-25 if left else -95, 0, -8), fore_r=(-90 if left else -10, 0, 0),
                     leg_l=(-k, 0, 3), shin_l=(2 * k, 0, 0), leg_r=(-k, 0, -3), shin_r=(2 * k, 0, 0))
    loop("Dance_02", [bounce(True, True), bounce(False, True), bounce(True, False),
                      bounce(False, False)], 1.0)

    # 03 twist: hips and shoulders turn against each other, knees bent.
    def twist(side):
        return dpose(body=(0, knees(30), 0), body_rot=(5, 35 * side, 0), head=(0, -25 * side, 0),
                     arm_l=(-60 + 30 * side, 0, 35), fore_l=(-80, 0, 0),
                     arm_r=(-60 - 30 * side, 0, -35), fore_r=(-80, 0, 0),
                     leg_l=(-30, -20 * side, 6), shin_l=(60, 0, 0),
                     leg_r=(-30, -20 * side, -6), shin_r=(60, 0, 0))
    loop("Dance_03", [twist(1), twist(-1)], 0.9)

    # 04 jacks: a hop that throws arms and legs out, then closes them.
    jack_open = dpose(body=(0, 0.1, 0), head=(-8, 0, 0), arm_l=(0, 0, 165), fore_l=(0, 0, 0),
                      arm_r=(0, 0, -165), fore_r=(0, 0, 0), leg_l=(0, 0, 22), leg_r=(0, 0, -22))
    jack_land = dpose(body=(0, knees(18) - 0.02, 0), head=(6, 0, 0), arm_l=(0, 0, 95),
                      arm_r=(0, 0, -95), leg_l=(-18, 0, 14), shin_l=(36, 0, 0),
                      leg_r=(-18, 0, -14), shin_r=(36, 0, 0))
    jack_shut = dpose(body=(0, knees(10), 0), arm_l=(0, 0, 12), arm_r=(0, 0, -12),
                      leg_l=(-10, 0, 0), shin_l=(20, 0, 0), leg_r=(-10, 0, 0), shin_r=(20, 0, 0))
    loop("Dance_04", [jack_shut, jack_open, jack_land, jack_shut], 1.0)

    # 05 disco: the right hand points up and across, then down to the other hip; left hand
    # on the hip; the hips sway.
    def disco(up):
        return dpose(body=(-0.06 if up else 0.06, knees(12), 0), body_rot=(0, 0, 6 if up else -6),
                     head=(-12 if up else 12, 0, -8 if up else 8),
                     arm_l=(0, 0, 35), fore_l=(-20, 0, -110),
                     arm_r=(0, 0, -150) if up else (-30, 0, 40), fore_r=(0, 0, 0),
                     leg_l=(-12, 0, 5), shin_l=(24, 0, 0), leg_r=(-6 if up else -20, 0, -8),
                     shin_r=(12 if up else 40, 0, 0))
    loop("Dance_05", [disco(True), disco(False)], 1.1)

    # A still, friendly pose for the baked pictures: one hand waving.
    dance_clip("Portrait", [(0, dpose(body_rot=(0, 0, 0), head=(-6, 0, 4), arm_l=(0, 0, 150),
                                      fore_l=(0, 0, 25), arm_r=(-10, 0, -12), fore_r=(-15, 0, 0),
                                      leg_l=(0, 0, 5), leg_r=(0, 0, -5)))], 0)
    states = ["Dance_0%d" % i for i in range(1, 6)] + ["Portrait"]
    write("Anim/Dance", {"parameters": [], "layers": [{
        "name": "Base", "defaultState": "Dance_01",
        "states": [{"name": n, "clip": "Shop/Anim/" + n} for n in states]}]}, root=SHOP)


# --- skins: suit, second colour, limbs, eyes, extra pieces
SKINS = {
    1: ("#C8262C", "#1F4FB0", "#1F4FB0", "#F4F4F4", []),
    2: ("#1A1A1E", "#E8E8E8", "#1A1A1E", "#F4F4F4", ["emblem"]),
    3: ("#2E9E44", "#F2C230", "#1C5E2A", "#FFF6C8", []),
    4: ("#EDEDED", "#202024", "#202024", "#3BD6F5", []),
    5: ("#D9A520", "#B3201F", "#8A1616", "#FFFFFF", ["crest"]),
    6: ("#6A2FB5", "#2FD3C8", "#3C1A70", "#FFFFFF", []),
    7: ("#F07A1A", "#1E1E1E", "#1E1E1E", "#FFFFFF", ["emblem"]),
    8: ("#2B5FD9", "#C9CED6", "#C9CED6", "#FFFFFF", []),
    9: ("#141416", "#D4202A", "#141416", "#E8262E", ["cape"]),
    10: ("#6E737A", "#F5D020", "#44484E", "#F5D020", []),
    11: ("#1E8C8C", "#F06BA8", "#146060", "#FFFFFF", []),
    12: ("#8E1022", "#2A0A0E", "#2A0A0E", "#FFD23A", ["horns"]),
    13: ("#0F1E4A", "#28E0FF", "#0F1E4A", "#28E0FF", ["crest", "emblem"]),
    14: ("#F2B233", "#5A2A8C", "#5A2A8C", "#FFFFFF", ["twotone", "crest"]),
    15: ("#C61F2E", "#FFFFFF", "#1E6B33", "#FFFFFF", ["hat"]),
    16: ("#1E6B33", "#F4F4F4", "#C61F2E", "#FFE27A", ["hat"]),
    17: ("#F4F4F4", "#2FA3E0", "#2FA3E0", "#1A1A1E", ["scarf"]),
    18: ("#7A4A22", "#E9D7B8", "#4E2E14", "#FFFFFF", ["horns", "scarf"]),
}


def material(name, color, lit=True):
    write("Materials/" + name, {"color": color, "lit": lit})
    return "Player/Materials/" + name


def node(name, pos=(0, 0, 0), scale=None, rot=None, prim=None, mat=None, children=(),
         active=True, comps=(), mesh=None, mats=None):
    n = {"name": name, "position": list(pos)}
    if not active:
        n["active"] = False
    if rot:
        n["rotation"] = list(rot)
    if scale is not None:
        n["scale"] = list(scale) if isinstance(scale, (list, tuple)) else scale
    c = list(comps)
    if prim or mesh:
        mf = {"$type": "MeshFilter"}
        if mesh:
            mf["mesh"] = mesh
        else:
            mf["primitive"] = prim
        c += [mf, {"$type": "MeshRenderer", "materials": mats or [mat]}]
    if c:
        n["components"] = c
    if children:
        n["children"] = list(children)
    return n


def rope(side, web):
    return node("Rope" + side, comps=[
        {"$type": "LineRenderer", "materials": [web], "startWidth": 0.055, "endWidth": 0.055},
        {"$type": "RopeBridge", "StartPoint": {"ref": "Body/Arm%s/ForeArm%s/Hand%s/Rope%s" % (side, side, side, side)},
         "EndPoint": {"ref": "Body/Arm%s/ForeArm%s/Hand%s/Rope%s/Tip%s" % (side, side, side, side, side)},
         "segmentLength": 25, "lineWidth": 0.055}],
        children=[node("Tip" + side)], active=False)


def arrow(dot, head):
    dots = [node("Dot%d" % i, pos=(0, round(0.3 + i * 0.14, 3), 0), scale=0.09, prim="Sphere", mat=dot)
            for i in range(10)]
    return node("Arrow", active=False, children=[node("Pivot", children=dots + [
        node("Head", pos=(0, 1.8, 0), children=[
            node("Tip", rot=(0, 0, 45), scale=(0.2, 0.2, 0.05), prim="Box", mat=head)]),
        node("Tail", pos=(0, -0.5, 0))])])


def arm(side, x, suit, limb, hand, web, extra=(), with_rope=True):
    gear = [rope(side, web)] + list(extra) if with_rope else []
    return node("Arm" + side, pos=(x, 0.46, 0), children=[
        node("UpperArm" + side, pos=(0, -0.15, 0), scale=(0.12, 0.16, 0.12), prim="Capsule", mat=suit),
        node("ForeArm" + side, pos=(0, -0.30, 0), children=[
            node("LowerArm" + side, pos=(0, -0.14, 0), scale=(0.11, 0.15, 0.11), prim="Capsule", mat=limb),
            node("Hand" + side, pos=(0, -0.30, 0), children=[
                node("Fist" + side, scale=0.13, prim="Sphere", mat=hand)] + gear)])])


def leg(side, x, limb, boot):
    return node("Leg" + side, pos=(x, 0, 0), children=[
        node("Thigh" + side, pos=(0, -0.17, 0), scale=(0.15, 0.17, 0.15), prim="Capsule", mat=limb),
        node("Shin" + side, pos=(0, -THIGH, 0), children=[
            node("Calf" + side, pos=(0, -0.16, 0), scale=(0.13, 0.17, 0.13), prim="Capsule", mat=limb),
            node("Foot" + side, pos=(0, -SHIN + 0.035, 0.05), scale=(0.12, 0.07, 0.22), prim="Box",
                 mat=boot)])])


def torso_mesh():
    """A capsule-like body in two parts: the upper half and the lower half take one material each."""
    rings, segs = 8, 12
    verts, upper, lower = [], [], []
    for r in range(rings + 1):
        phi = math.pi * r / rings
        for s in range(segs):
            th = 2 * math.pi * s / segs
            verts.append([round(0.5 * math.sin(phi) * math.cos(th), 4), round(math.cos(phi), 4),
                          round(0.5 * math.sin(phi) * math.sin(th), 4)])
    for r in range(rings):
        for s in range(segs):
            a = r * segs + s
            b = r * segs + (s + 1) % segs
            c = (r + 1) * segs + s
            d = (r + 1) * segs + (s + 1) % segs
            tris = []
            for tri in ((a, c, b), (b, c, d)):
                pa, pb, pc = (verts[i] for i in tri)
                u = [pb[i] - pa[i] for i in range(3)]
                v = [pc[i] - pa[i] for i in range(3)]
                n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
                centre = [(pa[i] + pb[i] + pc[i]) / 3 for i in range(3)]
                if sum(n[i] * centre[i] for i in range(3)) < 0:
                    tri = (tri[0], tri[2], tri[1])
                if n == [0, 0, 0]:
                    continue
                tris.extend(tri)
            (upper if r < rings // 2 + 1 else lower).extend(tris)
    write("Meshes/TwoToneTorso", {"vertices": verts, "subMeshes": [upper, lower]})
    return "Player/Meshes/TwoToneTorso"


def model(skin, colours, shop=False):
    """The skin model; `shop` makes the preview: no rope, arrow or hit flash, the dance
    controller and a shadow that follows the hips."""
    suit_c, accent_c, limb_c, eye_c, extras = colours
    suit = material("Suit_%d" % skin, suit_c)
    accent = material("Accent_%d" % skin, accent_c)
    limb = material("Limb_%d" % skin, limb_c)
    eye = material("Eye_%d" % skin, eye_c, lit=False)
    dark = "Player/Materials/Dark"
    flash = "Player/Materials/Flash"
    web = "Player/Materials/Web"
    torso_kw = dict(prim="Capsule", mat=suit)
    if "twotone" in extras:
        torso_kw = dict(mesh=TORSO_MESH, mats=[suit, accent])
    body_children = [
        node("Torso", pos=(0, 0.27, 0), scale=(0.40, 0.27, 0.34), **torso_kw),
    ] + ([] if shop else [
        node("TorsoHit", pos=(0, 0.27, 0), scale=(0.41, 0.275, 0.35), prim="Capsule", mat=flash,
             active=False)]) + [
        node("Belt", pos=(0, 0.05, 0), scale=(0.37, 0.035, 0.27), prim="Cylinder", mat=accent),
        node("Head", pos=(0, 0.55, 0), children=[
            node("Skull", pos=(0, 0.15, 0), scale=(0.32, 0.34, 0.32), prim="Sphere", mat=suit),
            node("EyeR", pos=(0.095, 0.17, 0.105), rot=(0, 35, -20), scale=(0.07, 0.15, 0.14),
                 prim="Sphere", mat=eye),
            node("EyeL", pos=(-0.095, 0.17, 0.105), rot=(0, -35, 20), scale=(0.07, 0.15, 0.14),
                 prim="Sphere", mat=eye),
            node("BrowR", pos=(0.1, 0.245, 0.11), rot=(0, 35, -20), scale=(0.075, 0.025, 0.15),
                 prim="Box", mat=dark),
            node("BrowL", pos=(-0.1, 0.245, 0.11), rot=(0, -35, 20), scale=(0.075, 0.025, 0.15),
                 prim="Box", mat=dark),
        ] + head_extras(extras, accent, suit)),
        node("StripeR", pos=(0.19, 0.3, 0), scale=(0.03, 0.34, 0.12), prim="Box", mat=accent),
        node("StripeL", pos=(-0.19, 0.3, 0), scale=(0.03, 0.34, 0.12), prim="Box", mat=accent),
        arm("L", 0.26, suit, limb, accent, web, [arrow(ARROW_DOT, ARROW_HEAD)], with_rope=not shop),
        arm("R", -0.26, suit, limb, accent, web, with_rope=not shop),
        leg("L", 0.11, limb, accent),
        leg("R", -0.11, limb, accent),
    ] + body_extras(extras, accent, dark)
    if shop:
        write("Player_%d" % skin, {
            "name": "Player_%d" % skin,
            "components": [{"$type": "Animator", "controller": "Shop/Anim/Dance"}],
            "children": [
                node("Shadow", pos=(0, 0.01, 0), scale=(0.7, 0.01, 0.5), prim="Cylinder", mat=dark,
                     comps=[{"$type": "ShadowShop", "body": {"ref": "Body"}}]),
                node("Body", pos=(0, 0.73, 0), children=body_children),
            ]}, root=SHOP)
        return
    root = {
        "name": "Player_%d" % skin,
        "components": [
            {"$type": "Animator", "controller": "Player/Anim/Hero"},
            {"$type": "PlayerAnimationConrtoller", "anim": {"ref": "."},
             "direction": {"ref": "Direction"}, "up": {"ref": "Direction/Up"},
             "arrow": {"ref": "Body/ArmL/ForeArmL/HandL/Arrow"}, "animHit": {"ref": "Body"},
             "meshRenderer": {"ref": "Body/Torso"},
             "ropeL": {"ref": "Body/ArmL/ForeArmL/HandL/RopeL"},
             "ropeR": {"ref": "Body/ArmR/ForeArmR/HandR/RopeR"}}],
        "children": [
            node("Direction", pos=(0, 0.75, 0), children=[node("Up", pos=(0, 1, 0))]),
            node("Shadow", pos=(0, 0.01, 0), scale=(0.7, 0.01, 0.5), prim="Cylinder", mat=dark),
            node("Body", pos=(0, 0.70, 0), children=body_children,
                 comps=[{"$type": "Animator", "controller": "Player/Anim/HeroHit"}]),
        ],
    }
    write("Player_%d" % skin, root)


def head_extras(extras, accent, suit):
    out = []
    if "crest" in extras:
        out.append(node("Crest", pos=(0, 0.33, -0.02), scale=(0.05, 0.1, 0.26), prim="Box", mat=accent))
    if "horns" in extras:
        for side, x in (("R", 0.1), ("L", -0.1)):
            out.append(node("Horn" + side, pos=(x, 0.32, 0.02), rot=(-25, 0, -20 if x > 0 else 20),
                            scale=(0.05, 0.07, 0.05), prim="Cylinder", mat=accent))
    if "hat" in extras:
        out.append(node("HatBrim", pos=(0, 0.29, 0), scale=(0.34, 0.03, 0.34), prim="Cylinder", mat="Player/Materials/Snow"))
        out.append(node("HatTop", pos=(0, 0.38, -0.06), rot=(35, 0, 0), scale=(0.22, 0.1, 0.22), prim="Capsule", mat=accent))
        out.append(node("HatBall", pos=(0, 0.47, -0.16), scale=0.09, prim="Sphere", mat="Player/Materials/Snow"))
    return out


def body_extras(extras, accent, dark):
    out = []
    if "emblem" in extras:
        for side, x in (("R", 0.2), ("L", -0.2)):
            out.append(node("Emblem" + side, pos=(x, 0.33, 0.04), scale=(0.02, 0.12, 0.12), rot=(45, 0, 0),
                            prim="Box", mat=accent))
    if "cape" in extras:
        out.append(node("Cape", pos=(0, 0.2, -0.17), rot=(-8, 0, 0), scale=(0.42, 0.62, 0.03),
                        prim="Box", mat=accent))
    if "scarf" in extras:
        out.append(node("Scarf", pos=(0, 0.52, 0), scale=(0.3, 0.05, 0.3), prim="Cylinder", mat=accent))
        out.append(node("ScarfEnd", pos=(0.05, 0.45, -0.16), rot=(-20, 0, 0), scale=(0.08, 0.18, 0.03),
                        prim="Box", mat=accent))
    return out


def hero():
    """The hero with its probe, as a room places it: a holder with the two side by side."""
    write("Hero", {
        "name": "HeroRig",
        "children": [
            {"name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0, -6.9],
             "components": [
                 {"$type": "Rigidbody", "useGravity": False,
                  "constraints": ["FreezeRotation", "FreezePositionZ"]},
                 {"$type": "CapsuleCollider", "radius": 0.34, "height": 1.8, "center": [0, 0.1, -0.1]},
                 {"$type": "PlayerController", "playerCheck": {"ref": "PlayerCheck"},
                  "checkPoint": [{"ref": "Player/CheckPoints/Chest"}, {"ref": "Player/CheckPoints/Feet"}],
                  "trail": {"ref": "Player/Trail"}, "animSpotted": {"ref": "Player/Spotted"},
                  "hitTrans": {"ref": "Player/HitMark"}}],
             "children": [
                 {"name": "Trail", "active": False, "components": [
                     {"$type": "TrailRenderer", "materials": ["Player/Materials/Web"], "time": 0.15,
                      "startWidth": 0.25, "endWidth": 0.0, "startColor": "#FFFFFF80",
                      "endColor": "#FFFFFF00"}]},
                 {"name": "CheckPoints", "children": [
                     {"name": "Chest", "position": [0, 0.4, 0]},
                     {"name": "Feet", "position": [0, -0.5, 0]}]},
                 {"name": "Spotted", "position": [0, 1.5, 0], "scale": 0,
                  "components": [{"$type": "Animator"}],
                  "children": [node("Mark", scale=(0.12, 0.36, 0.05), prim="Box",
                                    mat="Player/Materials/Alert")]},
                 {"name": "HitMark", "scale": 0.0},
             ]},
            {"name": "PlayerCheck", "position": [0, 0, -6.9], "components": [{"$type": "PlayerCheck"}]},
        ]})


ARROW_DOT = "Player/Materials/ArrowDot"
ARROW_HEAD = "Player/Materials/ArrowHead"
TORSO_MESH = "Player/Meshes/TwoToneTorso"

def showcase(directory):
    """A scene for `vantor sim --content DIR --shot`: the poses side by side in a small room.

    Not shipped: each pose gets its own one-state controller so the frame needs no game code.
    """
    global OUT
    OUT = directory
    shows = [
        # name, pose, hero position, facing, rope tip (hand space) or None, arrow angle or None
        ("AimGround", aim_ground().aim("L", 300), (-3.2, -2.2), 1, None, 300),
        ("WallCling", wall_idle(), (3.53, 0.0), 1, None, None),
        ("WallAim", aim_wall().aim("R", 160), (3.53, 2.4), 1, None, 160),
        ("Ceiling", ceiling_idle(), (-2.5, 2.8), -1, None, None),
        ("Fly", Pose(body=(0, 0.72, 0), shadow=False, **SWINGS[2]), (0.0, 0.6), 1, (0, 0, 0), None),
        ("Attack", Pose(body=(0, 0.72, 0), shadow=False, **ATTACKS[1]), (-0.5, -1.6), -1, None, None),
        ("Die", die_pose(), (1.6, -2.2), 1, None, None),
    ]
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0.3, -23.9],
         "components": [{"$type": "Camera", "main": True, "fieldOfView": 46,
                         "backgroundColor": "#26303F"}]},
        {"name": "Sun", "rotation": [40, -30, 0],
         "components": [{"$type": "Light", "intensity": 0.85}]},
        node("Floor", pos=(0, -3.5, -6.9), scale=(9, 0.6, 2), prim="Box", mat="Player/Materials/Dark"),
        node("Wall", pos=(4.3, 0, -6.9), scale=(0.6, 8, 2), prim="Box", mat="Player/Materials/Dark"),
        node("Ceiling", pos=(0, 4.3, -6.9), scale=(9, 0.6, 2), prim="Box", mat="Player/Materials/Dark"),
    ]
    for name, p, (x, y), facing, tip, angle in shows:
        clip("Show/" + name, [(0, p)], 0)
        write("Show/" + name + "Ctl", {"parameters": [], "layers": [{"states": [
            {"name": name, "clip": "Anim/Show/" + name}]}]})
        objects.append({"name": "Hero" + name, "position": [x, y, -6.9], "rotation": [0, -90, 0],
                        "scale": [1, 1, facing], "children": [
                            {"name": "Model", "position": [0, -0.772, 0], "rotation": [0, 180, 0],
                             "scale": 1.15, "template": "Model" + name}]})
        m = json.load(open(os.path.join(HERE, "Player_1.json")))
        m["components"][0]["controller"] = "Show/" + name + "Ctl"
        hand = "L"
        arrow_node = find(m, ["Body", "ArmL", "ForeArmL", "HandL", "Arrow"])
        if angle is not None:
            arrow_node["active"] = True
            find(arrow_node, ["Pivot"])["rotation"] = [0, 0, angle]
        if tip is not None:
            r = find(m, ["Body", "Arm" + hand, "ForeArm" + hand, "Hand" + hand, "Rope" + hand])
            r["active"] = True
            r["children"][0]["position"] = [0, 2.2, 1.6]
        write("Model" + name, m)
    OUT = directory
    write("Scenes/GamePlay", {"objects": objects})


def lineup(directory):
    """Every skin in its rest pose, four to a row: `vantor sim --content DIR --shot`."""
    global OUT
    OUT = directory
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, -0.4, -24.9],
         "components": [{"$type": "Camera", "main": True, "fieldOfView": 40,
                         "backgroundColor": "#8A94A6"}]},
        {"name": "Sun", "rotation": [40, -30, 0], "components": [{"$type": "Light", "intensity": 0.85}]},
    ]
    for i, skin in enumerate(sorted(SKINS)):
        row, col = divmod(i, 4)
        objects.append({"name": "Hero%d" % skin, "position": [-3 + col * 2.0, 5.2 - row * 2.6, -6.9],
                        "rotation": [0, -90, 0], "children": [
                            {"name": "Model", "position": [0, -0.772, 0], "rotation": [0, 180, 0],
                             "scale": 1.15, "template": "Player/Player_%d" % skin}]})
    write("Scenes/GamePlay", {"objects": objects})


def find(n, path):
    for part in path:
        n = next(c for c in n["children"] if c["name"] == part)
    return n


if __name__ == "__main__":
    import sys
    if len(sys.argv) > 2 and sys.argv[1] == "--showcase":
        showcase(sys.argv[2])
        sys.exit(0)
    if len(sys.argv) > 2 and sys.argv[1] == "--lineup":
        lineup(sys.argv[2])
        sys.exit(0)
    material("Dark", "#15151A")
    material("Flash", "#FFFFFF", lit=False)
    material("Snow", "#FAFAFA")
    material("Alert", "#FF3B30", lit=False)
    write("Materials/Web", {"color": "#F2F2F7", "lit": False, "doubleSided": True})
    material("ArrowDot", "#FFFFFF", lit=False)
    material("ArrowHead", "#FFE14D", lit=False)
    torso_mesh()
    make_clips()
    make_controllers()
    for skin, colours in SKINS.items():
        model(skin, colours)
        model(skin, colours, shop=True)
    make_dances()
    hero()
