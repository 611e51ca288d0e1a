#!/usr/bin/env python3
"""Writes the hero's skin models, poses, animator controllers and materials under content/Player,
the shop's dancing preview models under content/Shop and the skin line-up scene under
content/Test/HeroSkins.

Run: python3 tools/herogen/make_hero.py. The files it writes are plain content; hand edits to
them are lost on the next run, so change the tables here instead.
  --check         compare the committed files with what this would write (exit 1 on a change)
  --out DIR       write into DIR instead of the repository's content folder
  --showcase DIR  a room of single poses (own controllers, so no game code is needed)
"""
import argparse
import json
import math
import os
import sys

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
# Folders this generator owns outright: a file in them it no longer writes is stale.
OWNED_DIRS = ["Player/Anim", "Player/Materials", "Player/Meshes", "Shop/Anim"]

# Every file of a run, by path under the content folder, as the text it will hold.
OUTPUT = {}
ROOT = "Player"
SHOP = "Shop"


def write(rel, data, root=None):
    prefix = root if root is not None else ROOT
    OUTPUT["/".join(p for p in (prefix, rel + ".json") if p)] = json.dumps(data, indent=1) + "\n"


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


# --- the skeleton: the one table every part of this file reads
# path, position in its parent, ragdoll collider, neck limit to the parent in degrees (None:
# a free hinge; the hips are the root and hinge to nothing). The clips key these joints in
# this order. Seen from the side the limbs overlap the torso and each other, so only the
# torso, the head, the hands and the feet touch anything, and only the neck is limited: any
# more contacts or stops brace the dead body upright instead of letting it fold to the floor.
THIGH, SHIN = 0.34, 0.36
UPPER_ARM, FORE_ARM = 0.30, 0.30


def box(center, size):
    return {"$type": "BoxCollider", "center": list(center), "size": list(size)}


def ball(center, radius):
    return {"$type": "SphereCollider", "center": list(center), "radius": radius}


HAND = ball((0, -FORE_ARM, 0), 0.07)
FOOT = ball((0, -SHIN + 0.04, 0.04), 0.07)
BONES = [
    ("Body", (0, 0.70, 0), box((0, 0.27, 0), (0.40, 0.56, 0.30)), None),
    ("Body/Head", (0, 0.55, 0), ball((0, 0.15, 0), 0.16), 40),
    ("Body/ArmL", (0.26, 0.46, 0), None, None),
    ("Body/ArmL/ForeArmL", (0, -UPPER_ARM, 0), HAND, None),
    ("Body/ArmR", (-0.26, 0.46, 0), None, None),
    ("Body/ArmR/ForeArmR", (0, -UPPER_ARM, 0), HAND, None),
    ("Body/LegL", (0.11, 0, 0), None, None),
    ("Body/LegL/ShinL", (0, -THIGH, 0), FOOT, None),
    ("Body/LegR", (-0.11, 0, 0), None, None),
    ("Body/LegR/ShinR", (0, -THIGH, 0), FOOT, None),
]
ROT_JOINTS = [path for path, _, _, _ in BONES]
BONE_POS = {path: pos for path, pos, _, _ in BONES}
# Each part as heavy and as damped as an enemy's, so the kill impulse throws both alike.
PART_BODY = {"$type": "Rigidbody", "mass": 30, "drag": 1.5, "angularDrag": 1}


def ragdoll(path):
    """The physics of one joint: off (kinematic, no collider) until RagdollView frees it."""
    _, _, collider, limit = next(b for b in BONES if b[0] == path)
    comps = [dict(PART_BODY)] + ([dict(collider)] if collider else [])
    if path != ROT_JOINTS[0]:
        hinge = {"$type": "HingeJoint", "connectedBody": {"ref": path.rsplit("/", 1)[0]}}
        if limit is not None:
            hinge.update({"useLimits": True, "lowerAngle": -limit, "upperAngle": limit})
        comps.append(hinge)
    return comps


class Pose:
    def __init__(self, body=(0, 0.70, 0), body_rot=(0, 0, 0), head=0, arm_l=(0, 0), arm_r=(0, 0),
                 leg_l=(0, 0), leg_r=(0, 0), shadow=True):
        self.body = list(body)
        self.body_rot = body_rot
        self.shadow = shadow
        angles = [body_rot, (head, 0, 0), (arm_l[0], 0, 0), (arm_l[1], 0, 0), (arm_r[0], 0, 0),
                  (arm_r[1], 0, 0), (leg_l[0], 0, 0), (leg_l[1], 0, 0), (leg_r[0], 0, 0),
                  (leg_r[1], 0, 0)]
        self.rot = {joint: q_euler(a) for joint, a in zip(ROT_JOINTS, angles)}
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
    # The ragdoll carries the body off; a shadow left at the spot it died would hang there.
    stand.shadow = False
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

STAND_Y = 0.73  # hips height with straight legs and the soles on the floor


def dpose(body=(0, 0, 0), body_rot=(0, 0, 0), head=(0, 0, 0), arm_l=(0, 0, 0), fore_l=(0, 0, 0),
          arm_r=(0, 0, 0), fore_r=(0, 0, 0), leg_l=(0, 0, 0), shin_l=(0, 0, 0), leg_r=(0, 0, 0),
          shin_r=(0, 0, 0)):
    """`body` is the hips' offset from standing; angles in degrees as (x, y, z). A negative x
    lifts a hanging limb forwards; +z swings the left limbs out to the side, -z the right."""
    angles = [body_rot, head, arm_l, fore_l, arm_r, fore_r, leg_l, shin_l, leg_r, shin_r]
    pose = {"pos": [round(body[0], 4), round(STAND_Y + body[1], 4), round(body[2], 4)]}
    pose.update(zip(ROT_JOINTS, angles))
    return pose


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


# --- skins: every one its own figure, built from a few shared pieces
# suit: torso and upper arms; trim: gear, belt and emblem; limb: forearms and legs; glove and
# boot; head: the helmet, hood or mask; face: the skin or visor behind it; eye: lenses and
# visors (unlit, so they read at icon size). `face` picks how the eyes look, `gear` what sits
# on the head and body, `emblem` the chest mark.
SKINS = {
    # 1 the default: teal suit, coral fin and chevron, a pale amber visor band
    1: dict(suit="#1D8C8F", trim="#F26B4F", limb="#2F3B4A", glove="#F26B4F", boot="#2F3B4A",
            head="#1D8C8F", eye="#FFD27A", face="visor", gear=["fin"], emblem="chevron"),
    # 2 night courier: indigo hood, lime goggles and a sash
    2: dict(suit="#3A3F6B", trim="#B6E04E", limb="#262A47", glove="#B6E04E", boot="#262A47",
            head="#3A3F6B", skin="#C99A74", eye="#B6E04E", face="goggles", gear=["hood", "sash"]),
    # 3 moss ranger: a wide hat over a bare face, a leaf on the chest
    3: dict(suit="#6B8E3A", trim="#E2C98F", limb="#4A3B2A", glove="#E2C98F", boot="#4A3B2A",
            head="#8A5A34", skin="#E6B48C", eye="#2A2A2A", face="bare", gear=["brim", "scarf"],
            emblem="leaf"),
    # 4 frost pilot: white flight suit, ear cups and amber goggles, a pack on the back
    4: dict(suit="#E6EBF0", trim="#4A6C8C", limb="#4A6C8C", glove="#2A3440", boot="#2A3440",
            head="#E6EBF0", skin="#D8A47E", eye="#F2A93B", face="goggles",
            gear=["earcups", "pack"], emblem="bars"),
    # 5 sunforge: bronze armour, teal plume, shoulder plates and a sun disc
    5: dict(suit="#C9822B", trim="#1F6F78", limb="#5E3B1C", glove="#C9822B", boot="#5E3B1C",
            head="#C9822B", eye="#1A1A1A", face="slit", gear=["plume", "pads"], emblem="sun"),
    # 6 violet drift: lavender, mint headphones over a visor and a tuft
    6: dict(suit="#9A7BD6", trim="#6FE0BE", limb="#4B3A72", glove="#6FE0BE", boot="#4B3A72",
            head="#9A7BD6", eye="#6FE0BE", face="visor", gear=["phones", "tuft"], emblem="wave"),
    # 7 tangerine sprinter: a headband whose tails fly, bare face, plum legs
    7: dict(suit="#F08A24", trim="#FFF1D6", limb="#5B2A4E", glove="#FFF1D6", boot="#FFF1D6",
            head="#3A2418", skin="#B97A52", eye="#2A1A14", face="bare", gear=["headband", "tuft"],
            emblem="bars"),
    # 8 slate knight: a steel helm with a slit and a ball plume, cobalt tabard
    8: dict(suit="#8E99A6", trim="#2F5DC9", limb="#5C6673", glove="#5C6673", boot="#3A4048",
            head="#AEB8C4", eye="#101418", face="slit", gear=["knob", "tabard", "pads"],
            emblem="diamond"),
    # 9 rust nomad: a sand wrap round the head and face, goggles, a bedroll
    9: dict(suit="#A4452C", trim="#D9B77E", limb="#5A2E1E", glove="#D9B77E", boot="#5A2E1E",
            head="#D9B77E", skin="#8E5A3C", eye="#3FB8C8", face="goggles",
            gear=["hood", "wrap", "pack"]),
    # 10 deep miner: slate overalls, an amber hard hat with a lamp
    10: dict(suit="#5E6670", trim="#F2B134", limb="#3E444C", glove="#F2B134", boot="#2A2E33",
             head="#F2B134", skin="#E0AC88", eye="#222222", face="bare", gear=["hardhat"],
             emblem="bars"),
    # 11 reef diver: aqua suit, a white cap with a coral-rimmed faceplate and a snorkel
    11: dict(suit="#38B6C8", trim="#FF7A8A", limb="#1F6E7A", glove="#FF7A8A", boot="#1F6E7A",
             head="#EEF6F7", eye="#BFF4FF", face="port", gear=["snorkel", "collar"],
             emblem="wave"),
    # 12 jade warden: jade and ivory under a wide cone hat
    12: dict(suit="#2FA07C", trim="#F1E8D0", limb="#5A4630", glove="#F1E8D0", boot="#5A4630",
             head="#E8D7A6", skin="#D9A77F", eye="#1A1A1A", face="bare", gear=["cone", "sash"],
             emblem="ring"),
    # 13 comet: midnight blue and gold, two antennae with glowing tips, an orbit on the chest
    13: dict(suit="#1D2A5C", trim="#F2C14E", limb="#141C3C", glove="#F2C14E", boot="#F2C14E",
             head="#1D2A5C", eye="#8CF2FF", face="visor", gear=["antennae", "pads"],
             emblem="orbit"),
    # 14 magma: a two-tone body of molten orange over basalt, a crown of three spikes
    14: dict(suit="#E8562A", trim="#FFC23D", limb="#2B2B33", glove="#2B2B33", boot="#2B2B33",
             head="#2B2B33", eye="#FFC23D", face="slit", gear=["twotone", "spikes"],
             emblem="sun", lower="#2B2B33"),
    # 15-18 winter: cranberry courier, pine helper, snowdrift, reindeer costume
    15: dict(suit="#B3263B", trim="#FAFAFA", limb="#3A2A2A", glove="#FAFAFA", boot="#3A2A2A",
             head="#B3263B", skin="#E8B896", eye="#2A1A1A", face="bare", gear=["hat", "collar"],
             emblem="bars"),
    16: dict(suit="#2E7D4F", trim="#E9C46A", limb="#C8354A", glove="#E9C46A", boot="#6B3A1E",
             head="#2E7D4F", skin="#F0C6A4", eye="#2A1A1A", face="bare", gear=["elfhat", "collar"],
             emblem="diamond"),
    17: dict(suit="#F4F6FA", trim="#5AB3E6", limb="#D7E3EE", glove="#5AB3E6", boot="#5AB3E6",
             head="#F4F6FA", skin="#F2C9AE", eye="#1A2A3A", face="bare",
             gear=["earmuffs", "scarf"], emblem="ring"),
    18: dict(suit="#7A4A22", trim="#E9D7B8", limb="#4E2E14", glove="#E9D7B8", boot="#2E1A0C",
             head="#7A4A22", skin="#E9D7B8", eye="#1A1A1A", face="bare",
             gear=["antlers", "scarf"], scarf="#3F7D4A"),
}

DARK = "Player/Materials/Dark"
CONE = "Player/Meshes/Cone"


def shape(name, prim, mat, pos=(0, 0, 0), scale=1, rot=None):
    if prim == "Cone":
        return node(name, pos=pos, scale=scale, rot=rot, mesh=CONE, mats=[mat])
    return node(name, pos=pos, scale=scale, rot=rot, prim=prim, mat=mat)


def pair(name, prim, mat, pos, scale=1, rot=None):
    """A piece and its mirror image across the body's middle (R at +x, as the eyes)."""
    x, y, z = pos
    r = rot or (0, 0, 0)
    return [shape(name + "R", prim, mat, (x, y, z), scale, rot),
            shape(name + "L", prim, mat, (-x, y, z), scale, (r[0], -r[1], -r[2]) if rot else None)]


def face_pieces(look, m):
    """The eyes, on a head whose skull is a 0.32 sphere centred 0.15 above the neck."""
    kind = look["face"]
    if kind == "visor":
        return [shape("Visor", "Box", m["eye"], (0, 0.17, 0.09), (0.29, 0.07, 0.16))]
    if kind == "slit":
        return [shape("Visor", "Box", m["eye"], (0, 0.16, 0.1), (0.27, 0.03, 0.14))]
    if kind == "goggles":
        out = [shape("Face", "Sphere", m["skin"], (0, 0.13, 0.05), (0.27, 0.26, 0.25))]
        out += pair("Lens", "Cylinder", m["eye"], (0.065, 0.17, 0.14), (0.09, 0.02, 0.09),
                    (90, 0, 0))
        out.append(shape("Strap", "Cylinder", DARK, (0, 0.17, 0), (0.33, 0.025, 0.33)))
        return out
    if kind == "port":
        return [shape("Port", "Cylinder", m["eye"], (0, 0.16, 0.14), (0.2, 0.02, 0.2), (90, 0, 0)),
                shape("PortRim", "Cylinder", m["trim"], (0, 0.16, 0.13), (0.24, 0.02, 0.24),
                      (90, 0, 0))]
    # a bare face: skin in front of the hair or cap, two small eyes
    out = [shape("Face", "Sphere", m["skin"], (0, 0.13, 0.04), (0.28, 0.27, 0.26))]
    out += pair("Eye", "Sphere", m["eye"], (0.055, 0.16, 0.165), (0.04, 0.055, 0.03))
    return out


def head_gear(look, m):
    g = look["gear"]
    out = []
    if "fin" in g:
        out.append(shape("Fin", "Box", m["trim"], (0, 0.3, -0.05), (0.04, 0.1, 0.3), (-20, 0, 0)))
    if "hood" in g:
        out.append(shape("Hood", "Sphere", m["head"], (0, 0.17, -0.04), (0.36, 0.37, 0.34)))
        out.append(shape("HoodTip", "Cone", m["head"], (0, 0.2, -0.2), (0.16, 0.16, 0.16),
                         (-110, 0, 0)))
    if "brim" in g:
        out.append(shape("Brim", "Cylinder", m["head"], (0, 0.27, 0), (0.54, 0.015, 0.54)))
        out.append(shape("Crown", "Cylinder", m["head"], (0, 0.33, 0), (0.26, 0.06, 0.26)))
        out.append(shape("Band", "Cylinder", m["trim"], (0, 0.3, 0), (0.265, 0.02, 0.265)))
    if "earcups" in g:
        out += pair("Cup", "Cylinder", m["trim"], (0.165, 0.15, 0), (0.12, 0.03, 0.12), (0, 0, 90))
        out.append(shape("Goggles", "Box", DARK, (0, 0.27, 0.06), (0.22, 0.05, 0.2), (-20, 0, 0)))
    if "plume" in g:
        out.append(shape("Plume", "Box", m["trim"], (0, 0.33, -0.03), (0.05, 0.14, 0.34)))
    if "phones" in g:
        out += pair("Phone", "Cylinder", m["trim"], (0.17, 0.16, 0), (0.14, 0.04, 0.14), (0, 0, 90))
        out.append(shape("PhoneBand", "Box", m["trim"], (0, 0.32, 0), (0.36, 0.03, 0.05)))
    if "tuft" in g:
        colour = m["head"] if look["face"] == "bare" else m["limb"]
        for i, (z, tilt) in enumerate(((0.06, -30), (-0.04, -55), (-0.13, -80))):
            out.append(shape("Tuft%d" % i, "Cone", colour, (0, 0.29, z), (0.12, 0.14, 0.12),
                             (tilt, 0, 0)))
    if "headband" in g:
        out.append(shape("Headband", "Cylinder", m["trim"], (0, 0.22, 0), (0.335, 0.03, 0.335)))
        out += pair("BandTail", "Box", m["trim"], (0.04, 0.18, -0.2), (0.05, 0.16, 0.02),
                    (40, 0, -15))
    if "knob" in g:
        out.append(shape("Knob", "Sphere", m["trim"], (0, 0.34, 0), 0.11))
    if "wrap" in g:
        out.append(shape("Wrap", "Cylinder", m["head"], (0, 0.08, 0.01), (0.33, 0.06, 0.33)))
    if "hardhat" in g:
        out.append(shape("HardHat", "Sphere", m["head"], (0, 0.22, 0), (0.36, 0.24, 0.36)))
        out.append(shape("HatBrim", "Cylinder", m["head"], (0, 0.22, 0.03), (0.38, 0.012, 0.42)))
        out.append(shape("Lamp", "Cylinder", m["eye_white"], (0, 0.27, 0.18), (0.08, 0.02, 0.08),
                         (90, 0, 0)))
    if "snorkel" in g:
        out.append(shape("Snorkel", "Cylinder", m["trim"], (0.15, 0.3, -0.05), (0.035, 0.12, 0.035)))
    if "cone" in g:
        out.append(shape("ConeHat", "Cone", m["head"], (0, 0.33, 0), (0.6, 0.16, 0.6)))
    if "antennae" in g:
        for side, x in (("R", 0.07), ("L", -0.07)):
            tilt = (-30, 0, -20 if x > 0 else 20)
            out.append(shape("Antenna" + side, "Cylinder", m["trim"], (x * 1.3, 0.35, -0.05),
                             (0.02, 0.09, 0.02), tilt))
            out.append(shape("AntennaTip" + side, "Sphere", m["eye"], (x * 1.9, 0.43, -0.1), 0.06))
    if "spikes" in g:
        for i, (x, h) in enumerate(((-0.09, 0.12), (0, 0.17), (0.09, 0.12))):
            out.append(shape("Spike%d" % i, "Cone", m["trim"], (x, 0.3 + h / 2, 0), (0.08, h, 0.08)))
    if "hat" in g:
        out.append(shape("HatBrim", "Cylinder", "Player/Materials/Snow", (0, 0.27, 0),
                         (0.35, 0.035, 0.35)))
        out.append(shape("HatTop", "Cone", m["suit"], (0, 0.39, -0.07), (0.3, 0.24, 0.3), (-35, 0, 0)))
        out.append(shape("HatBall", "Sphere", "Player/Materials/Snow", (0, 0.46, -0.2), 0.1))
    if "elfhat" in g:
        out.append(shape("HatBrim", "Cylinder", m["limb"], (0, 0.27, 0), (0.34, 0.03, 0.34)))
        out.append(shape("HatTop", "Cone", m["suit"], (0, 0.43, -0.1), (0.3, 0.38, 0.3), (-50, 0, 0)))
        out.append(shape("HatBell", "Sphere", m["trim"], (0, 0.5, -0.3), 0.07))
        out += pair("Ear", "Cone", m["skin"], (0.16, 0.17, 0), (0.05, 0.1, 0.05), (0, 0, -60))
    if "earmuffs" in g:
        out += pair("Muff", "Sphere", m["trim"], (0.16, 0.15, 0), (0.1, 0.13, 0.13))
        out.append(shape("MuffBand", "Box", m["trim"], (0, 0.31, 0), (0.34, 0.025, 0.04)))
        out.append(shape("Hair", "Sphere", m["limb"], (0, 0.2, -0.02), (0.33, 0.3, 0.32)))
    if "antlers" in g:
        for side, x in (("R", 0.09), ("L", -0.09)):
            s = 1 if x > 0 else -1
            out.append(shape("Antler" + side, "Cylinder", m["trim"], (x, 0.36, -0.02),
                             (0.03, 0.08, 0.03), (0, 0, -25 * s)))
            out.append(shape("Prong" + side, "Cylinder", m["trim"], (x + 0.07 * s, 0.42, -0.02),
                             (0.025, 0.05, 0.025), (0, 0, -70 * s)))
        out += pair("DeerEar", "Sphere", m["suit"], (0.15, 0.25, -0.02), (0.05, 0.1, 0.04),
                    (0, 0, -50))
        out.append(shape("Nose", "Sphere", DARK, (0, 0.1, 0.19), 0.06))
    return out


def emblem(look, m):
    kind = look.get("emblem")
    t, z = m["trim"], 0.17
    if kind == "chevron":
        return pair("Chevron", "Box", t, (0.045, 0.34, z), (0.05, 0.16, 0.03), (0, 0, 50))
    if kind == "bars":
        return [shape("Bar%d" % i, "Box", t, (0, 0.26 + i * 0.07, z), (0.22, 0.03, 0.03))
                for i in range(3)]
    if kind == "sun":
        return [shape("Sun", "Cylinder", t, (0, 0.34, z), (0.13, 0.012, 0.13), (90, 0, 0))] + [
            shape("Ray%d" % i, "Box", t, (0.1 * math.cos(math.radians(a)),
                                          0.34 + 0.1 * math.sin(math.radians(a)), z - 0.01),
                  (0.025, 0.05, 0.02), (0, 0, a - 90)) for i, a in enumerate(range(0, 360, 60))]
    if kind == "leaf":
        return [shape("Leaf", "Sphere", t, (0, 0.34, z), (0.07, 0.15, 0.02), (0, 0, 35)),
                shape("LeafStem", "Box", t, (0.035, 0.25, z), (0.015, 0.07, 0.02), (0, 0, 35))]
    if kind == "wave":
        return [shape("Wave%d" % i, "Box", t, (-0.06 + i * 0.06, 0.33 + (0.02 if i % 2 else -0.02),
                                               z), (0.07, 0.03, 0.03), (0, 0, 35 if i % 2 else -35))
                for i in range(3)]
    if kind == "diamond":
        return [shape("Gem", "Box", t, (0, 0.33, z), (0.08, 0.08, 0.03), (0, 0, 45))]
    if kind in ("ring", "orbit"):
        out = [shape("Ring", "Cylinder", t, (0, 0.34, z), (0.15, 0.012, 0.15), (90, 0, 0)),
               shape("RingHole", "Cylinder", m["suit"], (0, 0.34, z + 0.005), (0.09, 0.012, 0.09),
                     (90, 0, 0))]
        if kind == "orbit":
            out.append(shape("Moon", "Sphere", m["eye"], (0.07, 0.4, z + 0.01), 0.05))
        return out
    return []


def body_gear(look, m):
    g = look["gear"]
    out = []
    if "pads" in g:
        out += pair("Pad", "Sphere", m["trim"], (0.25, 0.49, 0), (0.2, 0.12, 0.22))
    if "sash" in g:
        out.append(shape("Sash", "Box", m["trim"], (0, 0.29, 0), (0.05, 0.62, 0.36), (0, 0, 40)))
    if "pack" in g:
        out.append(shape("Pack", "Box", m["trim"], (0, 0.3, -0.2), (0.3, 0.32, 0.12)))
        out.append(shape("PackTop", "Cylinder", m["limb"], (0, 0.5, -0.2), (0.1, 0.15, 0.1),
                         (0, 0, 90)))
    if "tabard" in g:
        out.append(shape("Tabard", "Box", m["trim"], (0, 0.18, 0.165), (0.22, 0.46, 0.02)))
    if "scarf" in g:
        colour = m.get("scarf", m["trim"])
        out.append(shape("Scarf", "Cylinder", colour, (0, 0.52, 0), (0.3, 0.05, 0.3)))
        out.append(shape("ScarfEnd", "Box", colour, (0.05, 0.42, -0.16), (0.08, 0.2, 0.03),
                         (-20, 0, 0)))
    if "collar" in g:
        out.append(shape("Collar", "Cylinder", m["trim"], (0, 0.5, 0), (0.3, 0.04, 0.3)))
    return out


def look_materials(skin, look):
    """One material per colour the skin uses, named after the skin."""
    def mat(part, colour, lit=True):
        return material("%s_%d" % (part, skin), colour, lit)
    m = {part: mat(part.capitalize(), look[part]) for part in
         ("suit", "trim", "limb", "glove", "boot", "head")}
    m["skin"] = mat("Skin", look.get("skin", look["head"]))
    m["eye"] = mat("Eye", look["eye"], lit=False)
    m["eye_white"] = "Player/Materials/Flash"
    if "scarf" in look:
        m["scarf"] = mat("Scarf", look["scarf"])
    if "lower" in look:
        m["lower"] = mat("Lower", look["lower"])
    return m


def material(name, color, lit=True):
    write("Materials/" + name, {"color": color, "lit": lit})
    return "Player/Materials/" + name


def node(name, pos=(0, 0, 0), scale=None, rot=None, prim=None, mat=None, children=(),
         active=True, comps=(), mesh=None, mats=None, layer=None):
    n = {"name": name}
    if layer:
        n["layer"] = layer
    n["position"] = list(pos)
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


WEB_OUTLINE = "Player/Materials/WebOutline"


def rope(side, web):
    # A light core over a wider dark outline: one of the two always stands out from the backdrop.
    path = "Body/Arm%s/ForeArm%s/Hand%s/Rope%s" % (side, side, side, side)
    return node("Rope" + side, comps=[
        {"$type": "LineRenderer", "materials": [web], "startWidth": 0.09, "endWidth": 0.09},
        {"$type": "RopeBridge", "StartPoint": {"ref": path},
         "EndPoint": {"ref": "%s/Tip%s" % (path, side)},
         "segmentLength": 25, "lineWidth": 0.09,
         "outline": {"ref": "%s/Outline%s" % (path, side)}, "outlineWidth": 0.07,
         "outlineDepth": 0.01, "minWidthFactor": 0.7}],
        children=[node("Tip" + side),
                  {"name": "Outline" + side, "components": [
                      {"$type": "LineRenderer", "materials": [WEB_OUTLINE], "startWidth": 0.16,
                       "endWidth": 0.16}]}],
        active=False)


def arrow(dot, head):
    dots = [node("Dot%d" % i, pos=(0, round(0.3 + i * 0.14, 3), 0), scale=0.09, prim="Sphere", mat=dot)
            for i in range(10)]
    return node("Arrow", active=False, children=[node("Pivot", children=dots + [
        node("Head", pos=(0, 1.8, 0), children=[
            node("Tip", rot=(0, 0, 45), scale=(0.2, 0.2, 0.05), prim="Box", mat=head)]),
        node("Tail", pos=(0, -0.5, 0))])])


def limb(name, pos, scale, mat, prim="Capsule"):
    return node(name, pos=pos, scale=scale, prim=prim, mat=mat)


def arm(side, m, extra=(), with_rope=True):
    gear = [rope(side, "Player/Materials/Web")] + list(extra) if with_rope else []
    upper = "Body/Arm" + side
    return node("Arm" + side, pos=BONE_POS[upper], children=[
        limb("UpperArm" + side, (0, -0.15, 0), (0.12, 0.16, 0.12), m["suit"]),
        node("ForeArm" + side, pos=BONE_POS[upper + "/ForeArm" + side], children=[
            limb("LowerArm" + side, (0, -0.14, 0), (0.11, 0.15, 0.11), m["limb"]),
            node("Hand" + side, pos=(0, -FORE_ARM, 0), children=[
                limb("Fist" + side, (0, 0, 0), 0.13, m["glove"], "Sphere")] + gear)],
             comps=ragdoll(upper + "/ForeArm" + side), layer="Ragdoll")],
        comps=ragdoll(upper), layer="Ragdoll")


def leg(side, m):
    thigh = "Body/Leg" + side
    return node("Leg" + side, pos=BONE_POS[thigh], children=[
        limb("Thigh" + side, (0, -0.17, 0), (0.15, 0.17, 0.15), m["limb"]),
        node("Shin" + side, pos=BONE_POS[thigh + "/Shin" + side], children=[
            limb("Calf" + side, (0, -0.16, 0), (0.13, 0.17, 0.13), m["limb"]),
            limb("Foot" + side, (0, -SHIN + 0.035, 0.05), (0.12, 0.07, 0.22), m["boot"], "Box")],
             comps=ragdoll(thigh + "/Shin" + side), layer="Ragdoll")],
        comps=ragdoll(thigh), layer="Ragdoll")


def cone_mesh():
    """A cone on a unit base: apex 0.5 above the centre, base 0.5 below, radius 0.5."""
    segs = 12
    verts = [[0, 0.5, 0], [0, -0.5, 0]]
    for s in range(segs):
        th = 2 * math.pi * s / segs
        verts.append([round(0.5 * math.cos(th), 4), -0.5, round(0.5 * math.sin(th), 4)])
    tris = []
    for s in range(segs):
        a, b = 2 + s, 2 + (s + 1) % segs
        tris += outward(verts, (0, a, b), (0, 0, 0)) + outward(verts, (1, b, a), (0, -1, 0))
    write("Meshes/Cone", {"vertices": verts, "triangles": tris})


def outward(verts, tri, inside):
    """The triangle wound so that its face points away from `inside`."""
    pa, pb, pc = (verts[i] for i in tri)
    u = [pb[i] - pa[i] for i in range(3)]
    v = [pc[i] - pa[i] for i in range(3)]
    n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
    centre = [(pa[i] + pb[i] + pc[i]) / 3 - inside[i] for i in range(3)]
    if sum(n[i] * centre[i] for i in range(3)) < 0:
        return [tri[0], tri[2], tri[1]]
    return list(tri)


def model(skin, look, shop=False):
    """The skin model; `shop` makes the preview: no rope, arrow, hit flash or ragdoll, the dance
    controller and a shadow that follows the hips."""
    m = look_materials(skin, look)
    flash = "Player/Materials/Flash"
    torso_kw = dict(prim="Capsule", mat=m["suit"])
    if "twotone" in look["gear"]:
        torso_kw = dict(mesh=TORSO_MESH, mats=[m["suit"], m["lower"]])
    head = node("Head", pos=BONE_POS["Body/Head"], children=[
        shape("Skull", "Sphere", m["head"], (0, 0.15, 0), (0.32, 0.34, 0.32)),
    ] + face_pieces(look, m) + head_gear(look, m), comps=ragdoll("Body/Head"), layer="Ragdoll")
    body_children = [
        node("Torso", pos=(0, 0.27, 0), scale=(0.40, 0.27, 0.34), **torso_kw),
    ] + ([] if shop else [
        node("TorsoHit", pos=(0, 0.27, 0), scale=(0.41, 0.275, 0.35), prim="Capsule", mat=flash,
             active=False)]) + [
        shape("Belt", "Cylinder", m["trim"], (0, 0.05, 0), (0.37, 0.035, 0.27)),
        head,
        shape("StripeR", "Box", m["trim"], (0.19, 0.3, 0), (0.03, 0.34, 0.12)),
        shape("StripeL", "Box", m["trim"], (-0.19, 0.3, 0), (0.03, 0.34, 0.12)),
        arm("L", m, [arrow(ARROW_DOT, ARROW_HEAD)], with_rope=not shop),
        arm("R", m, with_rope=not shop),
        leg("L", m),
        leg("R", m),
    ] + emblem(look, m) + body_gear(look, m)
    if shop:
        strip_ragdoll(body_children)
        write("Player_%d" % skin, {
            "name": "Player_%d" % skin,
            "components": [{"$type": "Animator", "controller": "Shop/Anim/Dance"}],
            "children": [
                node("Shadow", pos=(0, 0.01, 0), scale=(0.7, 0.01, 0.5), prim="Cylinder", mat=DARK,
                     comps=[{"$type": "ShadowShop", "body": {"ref": "Body"}}]),
                node("Body", pos=BONE_POS["Body"], children=body_children),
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
             "ropeR": {"ref": "Body/ArmR/ForeArmR/HandR/RopeR"}},
            # The parts stay kinematic and collider-less, driven by the animator, until death.
            {"$type": "RagdollView"}],
        "children": [
            node("Direction", pos=(0, 0.75, 0), children=[node("Up", pos=(0, 1, 0))]),
            node("Shadow", pos=(0, 0.01, 0), scale=(0.7, 0.01, 0.5), prim="Cylinder", mat=DARK),
            node("Body", pos=BONE_POS["Body"], children=body_children, layer="Ragdoll",
                 comps=[{"$type": "Animator", "controller": "Player/Anim/HeroHit"}] +
                 ragdoll("Body")),
        ],
    }
    write("Player_%d" % skin, root)


def strip_ragdoll(nodes):
    """The shop's figure only dances: no physics on its joints."""
    for n in nodes:
        n.pop("layer", None)
        kept = [c for c in n.get("components", []) if c["$type"] in ("MeshFilter", "MeshRenderer")]
        if kept:
            n["components"] = kept
        else:
            n.pop("components", None)
        strip_ragdoll(n.get("children", []))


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


def rig(name, controller, extra_children=()):
    """A fighter with its probe, as a room places it: a holder with the two side by side."""
    return {
        "name": name,
        "children": [
            {"name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0, -6.9],
             "components": [
                 {"$type": "Rigidbody", "useGravity": False,
                  "constraints": ["FreezeRotation", "FreezePositionZ"]},
                 {"$type": "CapsuleCollider", "radius": 0.34, "height": 1.8, "center": [0, 0.1, -0.1]},
                 dict(controller, **{
                     "playerCheck": {"ref": "PlayerCheck"},
                     "checkPoint": [{"ref": "Player/CheckPoints/Chest"},
                                    {"ref": "Player/CheckPoints/Feet"}],
                     "trail": {"ref": "Player/Trail"}, "animSpotted": {"ref": "Player/Spotted"},
                     "hitTrans": {"ref": "Player/HitMark"}})],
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
             ] + list(extra_children)},
            {"name": "PlayerCheck", "position": [0, 0, -6.9], "components": [{"$type": "PlayerCheck"}]},
        ]}


def hero():
    write("Hero", rig("HeroRig", {"$type": "PlayerController"}))


def world_canvas(name, y, size, children):
    """A bar or label over a fighter: a world-space canvas (0.01 units per canvas unit)."""
    return {"name": name, "position": [0, y, 0], "scale": [0.01, 0.01, 0.01],
            "components": [{"$type": "Canvas", "renderMode": "WorldSpace"},
                           {"$type": "RectTransform", "sizeDelta": list(size)}],
            "children": children}


def duel_marks(caption, colour):
    """A duelist's hit-point bar and name label. The bar's fill (`imgHp`) empties a third a
    hit; the name (`lbName`) shows through the opening and goes at the count-down."""
    stretch = {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}
    bar = world_canvas("HpBar", 1.3, (110, 16), [
        {"name": "Back", "components": [dict(stretch, sizeDelta=[0, 0]),
                                        {"$type": "Image", "color": "#1A1C26"}]},
        {"name": "Fill", "components": [dict(stretch, sizeDelta=[-6, -6]),
                                        {"$type": "Image", "color": colour, "type": "Filled",
                                         "fillMethod": "Horizontal", "fillAmount": 1}]}])
    name = world_canvas("Name", 1.65, (200, 40), [
        {"name": "Label", "components": [dict(stretch, sizeDelta=[0, 0]),
                                         {"$type": "Text", "text": "<b>%s</b>" % caption,
                                          "fontSize": 26, "color": "#FFFFFF", "richText": True}]}])
    return [bar, name]


DUEL_FIELDS = {"hp": 3, "imgHp": {"ref": "Player/HpBar/Fill"}, "lbName": {"ref": "Player/Name"}}


def hero_pvp():
    """The hero as the duel room places it: the hero with its bar and name; the model is
    recognised past the six children it starts with."""
    controller = dict({"$type": "PlayerController", "numbObjectInPlayer": 6}, **DUEL_FIELDS)
    write("HeroPvp", rig("HeroRig", controller, duel_marks("YOU", "#3CC46A")))


def bot():
    """A duel opponent: the hero's rig driven by its own aim, with a strike volume around the
    body. The room names the fighter it aims at (`player`). The volume sits on a layer no aim
    ray looks at, and pairs with all three fighter layers (Settings/Layers)."""
    strike = {"name": "Strike", "layer": "Ignore Raycast", "position": [0, 0.1, 0],
              "components": [{"$type": "SphereCollider", "isTrigger": True, "radius": 0.6},
                             {"$type": "BotCheckCollision"}]}
    controller = dict({"$type": "BotPvp", "isBot": True, "isChangeLayer": True,
                       "numbObjectInPlayer": 7}, **DUEL_FIELDS)
    write("Bot", rig("BotRig", controller, [strike] + duel_marks("RIVAL", "#E2463C")))


def showcase(hero_model):
    """A scene for `vantor sim --content DIR --shot`: the poses side by side in a small room.

    Not shipped: each pose gets its own one-state controller so the frame needs no game code.
    """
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
        m = json.loads(hero_model)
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
    write("Scenes/GamePlay", {"objects": objects})


def lineup():
    """Every skin in its rest pose, four to a row: `vantor sim --content DIR --shot`."""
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
    write("Scenes/GamePlay", {"objects": objects}, root="Test/HeroSkins")


def find(n, path):
    for part in path:
        n = next(c for c in n["children"] if c["name"] == part)
    return n


ARROW_DOT = "Player/Materials/ArrowDot"
ARROW_HEAD = "Player/Materials/ArrowHead"
TORSO_MESH = "Player/Meshes/TwoToneTorso"


def make_content():
    material("Dark", "#15151A")
    material("Flash", "#FFFFFF", lit=False)
    material("Snow", "#FAFAFA")
    material("Alert", "#FF3B30", lit=False)
    write("Materials/Web", {"color": "#F2F2F7", "lit": False, "doubleSided": True})
    write("Materials/WebOutline", {"color": "#1E1B2E", "lit": False, "doubleSided": True})
    material("ArrowDot", "#FFFFFF", lit=False)
    material("ArrowHead", "#FFE14D", lit=False)
    torso_mesh()
    cone_mesh()
    make_clips()
    make_controllers()
    for skin, look in SKINS.items():
        model(skin, look)
        model(skin, look, shop=True)
    make_dances()
    hero()
    hero_pvp()
    bot()
    lineup()


def stale(root):
    """Files in the owned folders that this run no longer writes."""
    out = []
    for d in OWNED_DIRS:
        for base, _, files in os.walk(os.path.join(root, d)):
            for f in files:
                rel = os.path.relpath(os.path.join(base, f), root).replace(os.sep, "/")
                if rel not in OUTPUT:
                    out.append(rel)
    return sorted(out)


def check(root):
    changed = []
    for rel, text in sorted(OUTPUT.items()):
        path = os.path.join(root, rel)
        if not os.path.exists(path) or open(path).read() != text:
            changed.append(rel)
    changed += stale(root)
    for rel in changed:
        print("make_hero: %s differs from what the generator writes" % rel, file=sys.stderr)
    if changed:
        print("make_hero: rerun python3 tools/herogen/make_hero.py", file=sys.stderr)
    return 1 if changed else 0


def save(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)


def main():
    global ROOT
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--out", default=CONTENT)
    parser.add_argument("--showcase")
    args = parser.parse_args()
    make_content()
    if args.check:
        return check(args.out)
    if args.showcase:
        hero_model = OUTPUT["Player/Player_1.json"]
        OUTPUT.clear()
        ROOT = ""
        showcase(hero_model)
        save(args.showcase, OUTPUT)
        return 0
    for rel in stale(args.out):
        os.remove(os.path.join(args.out, rel))
    save(args.out, OUTPUT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
