#!/usr/bin/env python3
"""Writes the enemy templates, their skinned mesh and clips under content/Enemies.

Run: python3 tools/enemygen/make_enemies.py. The files it writes are plain content; change
the tables here rather than the files.
  --check    compare the committed files with what this would write (exit 1 on a change)
  --out DIR  write into DIR instead of the repository's content folder
"""
import argparse
import json
import os
import sys

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
# Every file of a run, by path under content/Enemies, as the text it will hold.
OUTPUT = {}


def dump(path, obj):
    OUTPUT[path] = json.dumps(obj, indent=1) + '\n'


# ---- the skeleton: the one table the mesh, the clips and the ragdoll read ----
# key, name, parent key, position in the parent, ragdoll collider, hinge limits, rest angle
H = 0.95  # hips height when standing
BONES = [
    ('hips', 'Hips', None, [0, H, 0], {'$type': 'BoxCollider', 'size': [0.34, 0.24, 0.26]}, None, 0),
    ('torso', 'Torso', 'hips', [0, 0.1, 0],
     {'$type': 'BoxCollider', 'center': [0, 0.27, 0], 'size': [0.4, 0.52, 0.28]}, (-40, 40), 0),
    ('head', 'Head', 'torso', [0, 0.56, 0],
     {'$type': 'SphereCollider', 'center': [0, 0.17, 0], 'radius': 0.16}, (-45, 45), 0),
    ('armL', 'ArmL', 'torso', [-0.27, 0.5, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.3, 0], 'size': [0.12, 0.6, 0.12]}, (-150, 150), 8),
    ('armR', 'ArmR', 'torso', [0.27, 0.5, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.3, 0], 'size': [0.12, 0.6, 0.12]}, (-150, 150), -8),
    ('legL', 'LegL', 'hips', [-0.1, -0.05, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.42, 0], 'size': [0.15, 0.84, 0.16]}, (-70, 70), 0),
    ('legR', 'LegR', 'hips', [0.1, -0.05, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.42, 0], 'size': [0.15, 0.84, 0.16]}, (-70, 70), 0),
]
BONE = {b[0]: i for i, b in enumerate(BONES)}


def bone_path(key):
    """The bone's path below Model, e.g. 'Hips/Torso/ArmL'."""
    _, name, parent, _, _, _, _ = BONES[BONE[key]]
    return bone_path(parent) + '/' + name if parent else name


P = {b[0]: bone_path(b[0]) for b in BONES}
REST = {b[0]: b[6] for b in BONES}

# ---- the look: a foot soldier of our own, a steel cap over a bare face, a slate tunic ----
LOOK = {'tunic': '#3E4F7A', 'trim': '#D9A62E', 'trousers': '#2E2A26', 'helm': '#6E7884',
        'skin': '#E3B48C', 'eye': '#1E1E24', 'glove': '#5A3B22', 'boot': '#2A2420'}
# bone, centre and size in the bone's space, colour
BODY_BOXES = [
    ('hips', (0, 0, 0), (0.34, 0.22, 0.32), 'trousers'),
    ('hips', (0, 0.1, 0), (0.36, 0.07, 0.34), 'glove'),          # belt
    ('torso', (0, 0.27, 0), (0.4, 0.52, 0.36), 'tunic'),
    ('torso', (0, 0.3, 0.185), (0.1, 0.4, 0.02), 'trim'),        # front seam
    ('torso', (0.2, 0.5, 0), (0.12, 0.07, 0.4), 'helm'),         # shoulder plates
    ('torso', (-0.2, 0.5, 0), (0.12, 0.07, 0.4), 'helm'),
    ('head', (0, 0.17, 0), (0.3, 0.32, 0.3), 'skin'),
    ('head', (0, 0.3, -0.01), (0.33, 0.1, 0.33), 'helm'),        # cap
    ('head', (0, 0.19, -0.09), (0.32, 0.2, 0.14), 'helm'),       # neck guard
    ('head', (0, 0.22, 0.155), (0.24, 0.03, 0.02), 'eye'),       # brow
    ('head', (0.065, 0.17, 0.155), (0.05, 0.04, 0.02), 'eye'),
    ('head', (-0.065, 0.17, 0.155), (0.05, 0.04, 0.02), 'eye'),
    ('head', (0, 0.12, 0.16), (0.04, 0.06, 0.02), 'skin'),       # nose
]
for arm in ('armL', 'armR'):
    BODY_BOXES += [(arm, (0, -0.27, 0), (0.12, 0.54, 0.12), 'tunic'),
                   (arm, (0, -0.58, 0), (0.13, 0.12, 0.13), 'glove')]
for leg in ('legL', 'legR'):
    BODY_BOXES += [(leg, (0, -0.4, 0), (0.15, 0.8, 0.16), 'trousers'),
                   (leg, (0, -0.85, 0.05), (0.16, 0.1, 0.26), 'boot')]


# ---- skinned body: boxes in their bone's space ----
def make_mesh():
    verts, tris, cols, bones = [], [], [], []

    def box(bone, c, size, color):
        cx, cy, cz = c; sx, sy, sz = [s / 2 for s in size]
        base = len(verts)
        for dx in (-1, 1):
            for dy in (-1, 1):
                for dz in (-1, 1):
                    verts.append([round(cx + dx * sx, 4), round(cy + dy * sy, 4), round(cz + dz * sz, 4)])
                    cols.append(color); bones.append(bone)
        def idx(dx, dy, dz): return base + ((dx > 0) * 4 + (dy > 0) * 2 + (dz > 0))
        faces = [((1,0,0),[(1,-1,-1),(1,1,-1),(1,1,1),(1,-1,1)]), ((-1,0,0),[(-1,-1,-1),(-1,-1,1),(-1,1,1),(-1,1,-1)]),
                 ((0,1,0),[(-1,1,-1),(-1,1,1),(1,1,1),(1,1,-1)]), ((0,-1,0),[(-1,-1,-1),(1,-1,-1),(1,-1,1),(-1,-1,1)]),
                 ((0,0,1),[(-1,-1,1),(1,-1,1),(1,1,1),(-1,1,1)]), ((0,0,-1),[(-1,-1,-1),(-1,1,-1),(1,1,-1),(1,-1,-1)])]
        for n, q in faces:
            a, b, cc, d = [idx(*p) for p in q]
            for t in ((a, b, cc), (a, cc, d)):
                p0, p1, p2 = [verts[i] for i in t]
                u = [p1[k] - p0[k] for k in range(3)]; v = [p2[k] - p0[k] for k in range(3)]
                cr = [u[1]*v[2]-u[2]*v[1], u[2]*v[0]-u[0]*v[2], u[0]*v[1]-u[1]*v[0]]
                if sum(cr[k] * n[k] for k in range(3)) < 0: t = (t[0], t[2], t[1])
                tris.extend(t)

    for bone, c, size, colour in BODY_BOXES:
        box(BONE[bone], c, size, LOOK[colour])
    dump('Meshes/Soldier.json', {'vertices': verts, 'triangles': tris, 'colors': cols, 'bones': bones})


# ---- clips ----
def clip(name, length, keys, loop=False, events=(), hipsY=None):
    # keys: {part: [(t, xdeg), ...]}
    curves = []
    for part, path in P.items():
        ks = keys.get(part, [(0, REST[part])])
        curves.append({'path': path, 'property': 'rotation',
                       'keys': [{'time': t, 'value': [a, 0, 0]} for t, a in ks]})
    if hipsY:
        curves.append({'path': 'Hips', 'property': 'position',
                       'keys': [{'time': t, 'value': [0, y, 0]} for t, y in hipsY]})
    c = {'name': name, 'length': length, 'loop': loop, 'curves': curves}
    if events: c['events'] = [{'time': t, 'method': m} for t, m in events]
    dump('Anim/%s.json' % name, c)
    return 'Enemies/Anim/' + name


def make_clips():
    clips = {}
    clips['Idle'] = clip('Idle', 1.6, {'torso': [(0, 0), (0.8, 4), (1.6, 0)], 'head': [(0, 0), (0.8, -4), (1.6, 0)],
                                       'armL': [(0, 8), (0.8, 12), (1.6, 8)], 'armR': [(0, -8), (0.8, -12), (1.6, -8)]},
                         loop=True, hipsY=[(0, H), (0.8, H - 0.02), (1.6, H)])
    clips['Idle2'] = clip('Idle2', 1.2, {'head': [(0, 0), (0.3, -25), (0.9, -25), (1.2, 0)],
                                         'armR': [(0, -8), (0.4, -150), (0.8, -150), (1.2, -8)]}, events=[(1.2, 'EndIdle')])
    clips['Idle3'] = clip('Idle3', 1.0, {'torso': [(0, 0), (0.3, 18), (0.7, 18), (1.0, 0)],
                                         'head': [(0, 0), (0.3, 15), (0.7, 15), (1.0, 0)]}, events=[(1.0, 'EndIdle')])
    clips['Idle4'] = clip('Idle4', 1.0, {'armL': [(0, 8), (0.25, -60), (0.5, 8)], 'armR': [(0, -8), (0.5, -8), (0.75, -60), (1.0, -8)],
                                         'legL': [(0, 0), (0.25, -20), (0.5, 0)], 'legR': [(0, 0), (0.5, 0), (0.75, -20), (1.0, 0)]},
                         events=[(1.0, 'EndIdle')])
    sword_events = [(0.25, 'OnAttack'), (0.45, 'EndAttack'), (0.7, 'EndIdle')]
    clips['Attack1'] = clip('Attack1', 0.7, {'armR': [(0, -8), (0.22, -170), (0.32, -45), (0.5, -45), (0.7, -8)],
                                             'torso': [(0, 0), (0.22, -10), (0.32, 22), (0.5, 22), (0.7, 0)],
                                             'legR': [(0, 0), (0.3, -25), (0.55, -25), (0.7, 0)]}, events=sword_events)
    # The throw: a weapon into an empty hand at the wind-up, let go as the arm comes over.
    clips['Attack2'] = clip('Attack2', 0.8, {'armR': [(0, -8), (0.3, -200), (0.4, -80), (0.8, -8)],
                                             'torso': [(0, 0), (0.3, -12), (0.4, 15), (0.8, 0)]},
                            events=[(0.05, 'OnCreate'), (0.38, 'OnThrow'), (0.8, 'EndIdle')])
    # The bearer holds the shield out in front (left arm forward) and steps; backwards the same
    # steps the other way round.
    step = {'legL': [(0, 18), (0.4, -18), (0.8, 18)], 'legR': [(0, -18), (0.4, 18), (0.8, -18)],
            'armL': [(0, -70), (0.8, -70)], 'armR': [(0, -8), (0.4, 10), (0.8, -8)]}
    clips['ShieldWalk'] = clip('ShieldWalk', 0.8, step, loop=True,
                               hipsY=[(0, H), (0.2, H - 0.03), (0.4, H), (0.6, H - 0.03), (0.8, H)])
    back = {k: [(t, a) for t, a in reversed([(0.8 - t, a) for t, a in v])] for k, v in step.items()}
    clips['ShieldWalkBack'] = clip('ShieldWalkBack', 0.8, back, loop=True,
                                   hipsY=[(0, H), (0.2, H - 0.03), (0.4, H), (0.6, H - 0.03), (0.8, H)])
    clips['Shield180'] = clip('Shield180', 0.4, {'armL': [(0, -70), (0.2, -20), (0.4, -70)],
                                                 'torso': [(0, 0), (0.2, 15), (0.4, 0)]},
                              events=[(0.4, 'EndIdle')])
    clips['Fail'] = clip('Fail', 0.4, {'armL': [(0, 8), (0.2, -160)], 'armR': [(0, -8), (0.2, -160)],
                                       'legL': [(0, 0), (0.3, -30)], 'legR': [(0, 0), (0.3, 20)], 'head': [(0, 0), (0.3, -20)]},
                         loop=False)
    clips['StandUp'] = clip('StandUp', 0.5, {'torso': [(0, 30), (0.5, 0)], 'legL': [(0, -40), (0.5, 0)]},
                            events=[(0.5, 'OnStandUp'), (0.5, 'EndIdle')])
    clips['Die'] = clip('Die', 0.5, {'torso': [(0, 0), (0.5, -70)], 'head': [(0, 0), (0.5, -30)], 'armL': [(0, 8), (0.5, -120)],
                                     'armR': [(0, -8), (0.5, -120)]}, hipsY=[(0, H), (0.5, 0.4)])
    return clips


def make_controller(clips):
    states = [{'name': 'Idle', 'clip': clips['Idle']}]
    # These clips end with EndIdle, whose "idle1" brings them back to Idle; were they to leave at
    # their end by exit time, that trigger would find Idle already playing, stay set and cut short
    # whatever the enemy does next. The late exit only catches a clip whose end event was skipped.
    for n in ('Idle2', 'Idle3', 'Idle4', 'Attack1', 'Attack2', 'StandUp', 'Shield180'):
        states.append({'name': n, 'clip': clips[n], 'transitions': [{'to': 'Idle', 'exitTime': 1.25, 'duration': 0.1}]})
    states += [{'name': 'Fail', 'clip': clips['Fail']}, {'name': 'Die', 'clip': clips['Die']},
               {'name': 'ShieldWalk', 'clip': clips['ShieldWalk']},
               {'name': 'ShieldWalkBack', 'clip': clips['ShieldWalkBack']}]
    triggers = ['idle1', 'idle2', 'idle3', 'idle4', 'attack1', 'attack2', 'fail', 'standup', 'die',
                'shield_walk', 'shield_walk_back', 'shield_180']
    target = {'idle1': 'Idle', 'idle2': 'Idle2', 'idle3': 'Idle3', 'idle4': 'Idle4', 'attack1': 'Attack1',
              'attack2': 'Attack2', 'fail': 'Fail', 'standup': 'StandUp', 'die': 'Die',
              'shield_walk': 'ShieldWalk', 'shield_walk_back': 'ShieldWalkBack', 'shield_180': 'Shield180'}
    dump('Anim/Enemy.json', {'parameters': [{'name': t, 'type': 'trigger'} for t in triggers],
                             'layers': [{'name': 'Base', 'defaultState': 'Idle', 'states': states,
                                         'anyState': [{'to': target[t], 'conditions': [t], 'duration': 0.08,
                                                       'canTransitionToSelf': t.startswith('attack')} for t in triggers]}]})


# ---- templates ----
def mr(primitive, material, **kw):
    return [{'$type': 'MeshFilter', 'primitive': primitive}, {'$type': 'MeshRenderer', 'materials': [material]}]


def ragdoll(key, extra_children):
    """The bone as a ragdoll part: a body and a collider on "Ragdoll", hinged to its parent."""
    _, name, parent, pos, collider, limits, _ = BONES[BONE[key]]
    comps = [{'$type': 'Rigidbody', 'mass': 30, 'drag': 1.5, 'angularDrag': 1}, collider]
    if parent:
        comps.append({'$type': 'HingeJoint', 'connectedBody': {'ref': 'Model/' + P[parent]}, 'useLimits': True,
                      'lowerAngle': limits[0], 'upperAngle': limits[1]})
    children = [ragdoll(b[0], extra_children) for b in BONES if b[2] == key]
    return {'name': name, 'layer': 'Ragdoll', 'position': pos, 'components': comps,
            'children': children + list(extra_children.get(key, ()))}


# What each kind of foot soldier carries and how it fights: its controller, weapon type and the
# pieces it holds (in a bone's space).
KINDS = {
    'Enemy': {'controller': 'EnemyController', 'type': 'NO_WEAPON', 'sight': 5},
    'EnemySword': {'controller': 'EnemyController', 'type': 'SWORD', 'sight': 6, 'sword': True},
    'EnemyShield': {'controller': 'ShieldEnemy', 'type': 'SHIELD', 'sight': 4, 'shield': True},
    'EnemyAxe': {'controller': 'ThrowEnemy', 'type': 'DYNAMIC', 'sight': 9, 'pool': 'AXE'},
    'EnemyBomb': {'controller': 'ThrowEnemy', 'type': 'BOX', 'sight': 9, 'pool': 'DYNAMIC',
                  'explosion': True},
    'EnemyAxeBarrel': {'controller': 'ThrowEnemy', 'type': 'DYNAMIC', 'sight': 9, 'pool': 'AXE',
                       'barrel': True},
}
SWORD_PATH = 'Model/' + P['armR'] + '/Sword'
SHIELD_PATH = 'Model/' + P['torso'] + '/Shield'
HAND_PATH = 'Model/' + P['armR'] + '/Hand'


def sword():
    return {'name': 'Sword', 'position': [0, -0.6, 0], 'children': [
        {'name': 'Blade', 'layer': 'EnemyAttack', 'position': [0, 0, 0.5], 'scale': [0.05, 0.09, 0.85],
         'components': mr('Box', 'Enemies/Materials/Steel') + [
             {'$type': 'BoxCollider', '$enabled': False, 'isTrigger': True},
             {'$type': 'EnemyAttack', 'enemy': {'ref': '.'}}]},
        {'name': 'Guard', 'position': [0, 0, 0.06], 'scale': [0.1, 0.22, 0.05], 'components': mr('Box', 'Enemies/Materials/Gold')},
        {'name': 'Grip', 'position': [0, 0, -0.06], 'scale': [0.06, 0.06, 0.14], 'components': mr('Box', 'Enemies/Materials/Leather')}]}


def shield():
    # Held in front of the chest: the hero bounces off its trigger; dropped, it falls as a slab.
    # The trigger reaches 0.44 in front of the body's capsule, more than the hero flies in one
    # physics step, so a hero coming from the front meets the shield a step before the body.
    return {'name': 'Shield', 'tag': 'Shield', 'layer': 'Enemy', 'position': [0, 0.3, 0.3],
            'scale': [0.62, 1.05, 0.14],
            'components': mr('Box', 'Enemies/Materials/ShieldFace') + [
                {'$type': 'BoxCollider', '$enabled': False, 'isTrigger': True, 'center': [0, 0, 1.4],
                 'size': [1, 1, 3.4]},
                {'$type': 'MeshCollider', '$enabled': False, 'isTrigger': True, 'convex': True,
                 # The slab's corners: seen from the side it is its thickness wide, not a line.
                 'points': [[x, y, z] for x in (-0.5, 0.5) for y in (-0.5, 0.5) for z in (-0.5, 0.5)]}],
            'children': [{'name': 'Boss', 'position': [0, 0, 0.6], 'scale': [0.35, 0.2, 0.5],
                          'components': mr('Box', 'Enemies/Materials/Gold')}]}


def barrel():
    # In front of the thrower, who floats behind it until it bursts into staves.
    staves = [{'name': 'Stave%d' % i, 'position': [x, 0, 0], 'scale': [0.22, 0.9, 0.7],
               'components': mr('Box', 'Enemies/Materials/' + ('Barrel' if i % 2 else 'BarrelBand')) +
               [{'$type': 'Rigidbody', 'isKinematic': True}, {'$type': 'BoxCollider', '$enabled': False}]}
              for i, x in enumerate((-0.33, -0.11, 0.11, 0.33))]
    return {'name': 'Barrel', 'tag': 'Barriel', 'layer': 'Enemy', 'position': [0, 0.45, 0.55],
            'rotation': [0, 90, 0],
            'components': [{'$type': 'Rigidbody', 'isKinematic': True},
                           {'$type': 'BoxCollider', 'isTrigger': True, 'size': [0.9, 0.95, 0.8]},
                           {'$type': 'EnemyBarriel', 'enemy': {'ref': '.'}, 'rig': {'ref': 'Barrel'}}],
            'children': staves}


def soldier(name):
    kind = KINDS[name]
    held = {}
    if kind.get('sword'):
        held['armR'] = [sword()]
    if kind.get('pool'):
        held['armR'] = [{'name': 'Hand', 'position': [0, -0.62, 0.05]}]
    if kind.get('shield'):
        held['torso'] = [shield()]
    hips = ragdoll('hips', held)
    bonePaths = ['Model/' + P[b[0]] for b in BONES]
    modelComps = [{'$type': 'Animator', 'controller': 'Enemies/Anim/Enemy'},
                  {'$type': 'EnemyAnimationController', 'anim': {'ref': 'Model'}},
                  {'$type': 'RagdollView'}]
    if kind.get('sword'):
        modelComps.append({'$type': 'EnemySword', 'swordCollider': {'ref': SWORD_PATH + '/Blade'},
                           'attack': {'ref': SWORD_PATH + '/Blade'}})
    if kind.get('pool'):
        modelComps.append({'$type': 'FlyWeaponContoller', 'enemy': {'ref': '.'}})
    enemy = {'$type': kind['controller'], 'seeCollider': {'ref': 'See'}, 'type': kind['type'],
             'animController': {'ref': 'Model'}, 'animSpotted': {'ref': 'Spotted'}, 'mesh': {'ref': 'Model/Skin'}}
    if kind.get('sword'):
        enemy['weapon'] = {'ref': SWORD_PATH}
        enemy['useMaterialColorPallet'] = True
    if kind.get('shield'):
        enemy.update({'shield': {'ref': SHIELD_PATH}, 'glassGray': 'Enemies/Materials/GlassGray',
                      'leftLimit': {'ref': 'LeftLimit'}, 'rightLimit': {'ref': 'RightLimit'}})
    if kind.get('pool'):
        enemy.update({'contentWeapon': {'ref': HAND_PATH}, 'weaponController': {'ref': 'Model'},
                      'weaponPool': kind['pool'], 'isExplosion': kind.get('explosion', False)})
    if kind.get('barrel'):
        enemy.update({'isHasBarriel': True, 'barriel': {'ref': 'Barrel'}})
    body = {'$type': 'Rigidbody', 'mass': 2, 'constraints': ['FreezeRotation']}
    # A thrower floats behind its barrel until it bursts; a bearer's body is a trigger (the
    # hero passes into it to strike), so nothing solid would hold it on the floor it patrols.
    if kind.get('barrel') or kind.get('shield'):
        body['useGravity'] = False
    children = [
        {'name': 'Model', 'components': modelComps, 'children': [
            {'name': 'Skin', 'components': [{'$type': 'SkinnedMeshRenderer', 'mesh': 'Enemies/Meshes/Soldier',
                                             'materials': ['Enemies/Materials/Body'],
                                             'bones': [{'ref': p} for p in bonePaths], 'rootBone': {'ref': 'Model/Hips'}}]},
            hips]},
        {'name': 'See', 'layer': 2, 'components': [
            {'$type': 'BoxCollider', 'isTrigger': True, 'center': [0, 1, 0], 'size': [1, 3, kind['sight']]},
            {'$type': 'EnemySee', 'enemy': {'ref': '.'}}]},
        {'name': 'Spotted', 'position': [0, 2.25, 0], 'components': [{'$type': 'Animator'}], 'children': [
            {'name': 'Bar', 'position': [0, 0.14, 0], 'scale': [0.09, 0.26, 0.09], 'components': mr('Box', 'Enemies/Materials/Alert')},
            {'name': 'Dot', 'position': [0, -0.08, 0], 'scale': [0.09, 0.09, 0.09], 'components': mr('Box', 'Enemies/Materials/Alert')}]}]
    if kind.get('shield'):
        # The patrol's ends, 1.5 either side along the facing (a room moves them).
        children += [{'name': 'LeftLimit', 'position': [0, 0, -1.5]}, {'name': 'RightLimit', 'position': [0, 0, 1.5]}]
    if kind.get('barrel'):
        children.append(barrel())
    return {'name': name, 'tag': 'Enemy', 'layer': 'Enemy', 'rotation': [0, 90, 0],
            'components': [body, {'$type': 'CapsuleCollider', 'center': [0, 0.9, 0], 'radius': 0.3, 'height': 1.8}, enemy],
            'children': children}


def make_templates():
    for name in KINDS:
        dump(name + '.json', soldier(name))
    for n, c in {'Body': '#FFFFFF', 'Steel': '#C9D1DA', 'Gold': '#D9A62E', 'Leather': '#5A3B22', 'Alert': '#FFC527',
                 'ShieldFace': '#4F6D8A', 'Barrel': '#8A5A2E', 'BarrelBand': '#5E3D1F'}.items():
        dump('Materials/%s.json' % n, {'color': c, 'lit': n != 'Alert'})
    # Laid over a dropped shield, so it greys with the body.
    dump('Materials/GlassGray.json', {'color': '#A3ACB5E0', 'lit': True})


def write_or_check(output, out_dir, folder, tool, check):
    """Writes `output` (path under `folder` -> text), or with `check` names every file that
    differs from it; returns the exit code."""
    root = os.path.join(out_dir, folder)
    if check:
        changed = [rel for rel, text in sorted(output.items())
                   if not os.path.exists(os.path.join(root, rel)) or open(os.path.join(root, rel)).read() != text]
        for rel in changed:
            print('%s: %s/%s differs from what the generator writes' % (tool, folder, rel), file=sys.stderr)
        if changed:
            print('%s: rerun python3 tools/%s/%s.py' % (tool, os.path.basename(os.path.dirname(
                os.path.abspath(sys.argv[0]))), tool), file=sys.stderr)
        return 1 if changed else 0
    for rel, text in output.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write(text)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--check', action='store_true')
    parser.add_argument('--out', default=CONTENT)
    args = parser.parse_args()
    make_mesh()
    make_controller(make_clips())
    make_templates()
    return write_or_check(OUTPUT, args.out, 'Enemies', 'make_enemies', args.check)


if __name__ == '__main__':
    sys.exit(main())
