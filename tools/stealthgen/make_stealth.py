#!/usr/bin/env python3
"""Writes the stealth mode's templates, cones, materials and animators under content/Stealth.

Run: python3 tools/stealthgen/make_stealth.py. The files it writes are plain content; change
the tables here rather than the files.
  --check    compare the committed files with what this would write (exit 1 on a change)
  --out DIR  write into DIR instead of the repository's content folder
"""
import argparse
import copy
import json
import os
import sys

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
OUTPUT = {}  # path under content/Stealth -> text


def dump(path, obj):
    OUTPUT[path] = json.dumps(obj, indent=1) + '\n'


def read(path):
    with open(os.path.join(CONTENT, path)) as f:
        return json.load(f)


def mr(primitive, material):
    return [{'$type': 'MeshFilter', 'primitive': primitive},
            {'$type': 'MeshRenderer', 'materials': ['Stealth/Materials/' + material]}]


def box(name, pos, scale, material, **extra):
    o = {'name': name, 'position': pos, 'scale': scale, 'components': mr('Box', material)}
    o.update(extra)
    return o


# ---- cones ----
# Rays strike walls and the hero; the sound wave ("TransparentFX") and the foes are left out,
# so nothing of the hero's own hides it.
CONE_MASK = ['Default', 'Player', 'PlayerMove']


def cone(rotation, reach, position=(0, 0, 0)):
    """A vision cone looking along its forward axis, its alert twin (first child, on a layer no
    camera draws until the alarm) and a point on its axis (second child)."""
    sight = {'$type': 'LineOfSight', '_maxDistance': reach, '_cullingMask': CONE_MASK}
    look = dict(sight, _idle='Stealth/Materials/ConeIdle', _suspicious='Stealth/Materials/ConeSuspicious',
                _alerted='Stealth/Materials/ConeAlert')
    alert = dict(sight, _idle='Stealth/Materials/ConeAlert', _suspicious='Stealth/Materials/ConeAlert',
                 _alerted='Stealth/Materials/ConeAlert')
    return {'name': 'Cone', 'position': list(position), 'rotation': list(rotation),
            'components': [{'$type': 'MeshFilter'}, {'$type': 'MeshRenderer', 'sortingOrder': 1}, look],
            'children': [
                {'name': 'Alert', 'layer': 'StealthHidden',
                 'components': [{'$type': 'MeshFilter'}, {'$type': 'MeshRenderer', 'sortingOrder': 2}, alert]},
                {'name': 'Axis', 'position': [0, 0, 1]}]}


# ---- the foot soldier, as a guard: no sight volume, a cone, patrol ends and a doubt icon ----
def guard():
    t = read('Enemies/Enemy.json')
    t['name'] = 'Guard'
    t['children'] = [c for c in t['children'] if c['name'] != 'See']
    model = t['children'][0]
    for c in model['components']:
        if c['$type'] == 'Animator':
            c['controller'] = 'Stealth/Anim/Guard'
    comps = [c for c in t['components'] if c['$type'] != 'EnemyController']
    comps.append({'$type': 'StealthEnemy', 'type': 'NO_WEAPON', 'animController': {'ref': 'Model'},
                  'animSpotted': {'ref': 'Spotted'}, 'mesh': {'ref': 'Model/Skin'},
                  'leftLimit': {'ref': 'LeftLimit'}, 'rightLimit': {'ref': 'RightLimit'},
                  'velocity': 0.5, 'lightView': {'ref': 'Cone'}, 'direction': {'ref': 'Cone/Axis'},
                  'iconDoubt': {'ref': 'DoubtParent/Doubt'}})
    t['components'] = comps
    t['children'] += [
        # Eye height, looking the way the guard walks (the guard turns it).
        cone([0, 0, -90], 3, (0, 1.55, 0.15)),
        {'name': 'LeftLimit', 'position': [0, 0, -1.5]},
        {'name': 'RightLimit', 'position': [0, 0, 1.5]},
        {'name': 'DoubtParent', 'position': [0, 2.55, 0], 'scale': [0.008, 0.008, 0.008], 'children': [
            {'name': 'Doubt', 'scale': [0, 0, 0], 'children': [
                box('Hook', [0, 30, 0], [12, 26, 6], 'Doubt'),
                box('Top', [-8, 44, 0], [26, 10, 6], 'Doubt'),
                box('Stem', [0, 14, 0], [10, 14, 6], 'Doubt'),
                box('Dot', [0, -2, 0], [10, 10, 6], 'Doubt')]}]}]
    return t


# ---- the boss: a taller figure of its own, in plum and brass, with a brass crest ----
def boss():
    t = read('Enemies/Enemy.json')
    t['name'] = 'StealthBoss'
    t['scale'] = [1.25, 1.25, 1.25]
    t['children'] = [c for c in t['children'] if c['name'] not in ('See', 'Spotted')]
    model = t['children'][0]
    model['components'] = [c for c in model['components'] if c['$type'] != 'EnemyAnimationController']
    for c in model['components']:
        if c['$type'] == 'Animator':
            c['controller'] = 'Stealth/Anim/Boss'
    model['components'].append({'$type': 'StealthBossAnimationController', 'anim': {'ref': 'Model'},
                                'boss': {'ref': '.'}})
    model['children'][0]['components'][0]['materials'] = ['Stealth/Materials/BossBody']
    comps = [c for c in t['components'] if c['$type'] != 'EnemyController']
    comps += [{'$type': 'StealthBoss', 'isBoss': True, 'mesh': {'ref': 'Model/Skin'},
               'bossAnimController': {'ref': 'Model'},
               'lightView': {'ref': 'ConePivot/Cone'}, 'surprise': {'ref': 'Surprise'}, 'target': {'ref': 'Target'}},
              {'$type': 'OffScreenMarker', 'color': '#E0B040'}]
    t['components'] = comps
    fx = lambda name, color: {'name': name, 'components': [{
        '$type': 'ParticleSystem', 'materials': ['Material/Unlit'], 'loop': False, 'duration': 0.4,
        'startLifetime': 0.5, 'startSpeed': 3, 'startSize': 0.12, 'startColor': color, 'rateOverTime': 0,
        'shape': 'Sphere', 'bursts': [{'time': 0, 'count': 16}], 'maxParticles': 20, 'playOnAwake': False}]}
    t['children'] += [
        # The idle clip's events turn the cone to (0, 90, 90) or (180, 90, 90): looking along the
        # pivot's x, which the pivot lays along the boss's facing.
        {'name': 'ConePivot', 'position': [0, 1.7, 0], 'rotation': [0, -90, 0],
         'children': [cone([0, 90, 90], 5)]},
        box('Crest', [0, 2.05, 0], [0.12, 0.12, 0.4], 'Brass'),
        {'name': 'Target', 'position': [0, 2.6, 0], 'children': [
            box('Ring', [0, 0, 0], [0.5, 0.08, 0.08], 'Brass'),
            box('Drop', [0, -0.14, 0], [0.1, 0.2, 0.1], 'Brass')]},
        {'name': 'Surprise', 'active': False, 'position': [0, 2.2, 0],
         'children': [fx('Sparks', '#FFE070'), fx('Puff', '#FFFFFF')]}]
    return t


# ---- the boss's hideout: a door in the back wall that opens upwards ----
def hideout():
    return {'name': 'Hideout', 'components': [{'$type': 'Animator', 'controller': 'Stealth/Anim/Hideout'}],
            'children': [
                box('Frame', [0, 1.4, 0.2], [1.8, 2.8, 0.2], 'HideoutFrame'),
                box('Door', [0, 1.3, 0], [1.4, 2.6, 0.1], 'HideoutDoor')]}


# ---- a security camera on a wall bracket; its head sweeps the cone up and down ----
def security_camera():
    return {'name': 'SecurityCamera', 'rotation': [0, 90, 0],
            'components': [{'$type': 'CameraView', 'rotateMin': 20, 'rotateMax': 60, 'speed': 30,
                            'cam': {'ref': 'Head'}, 'mesh': {'ref': 'Head/Body'},
                            'lightView': {'ref': 'Head/Cone'}, 'animators': [{'ref': 'Head/Lamp'}]}],
            'children': [
                box('Bracket', [0, 0, -0.2], [0.1, 0.1, 0.4], 'CameraBody'),
                {'name': 'Head', 'children': [
                    box('Body', [0, 0, 0.15], [0.25, 0.25, 0.5], 'CameraBody'),
                    box('Lens', [0, 0, 0.42], [0.16, 0.16, 0.06], 'Lens'),
                    dict(box('Lamp', [0, 0.16, 0], [0.06, 0.06, 0.06], 'Lamp'),
                         components=mr('Box', 'Lamp') + [{'$type': 'Animator', 'controller': 'Stealth/Anim/Lamp'}]),
                    cone([0, 0, -90], 7, (0, 0, 0.45))]}]}


# ---- the alarm lights: a fixed holder (a platform that never moves) and a moving platform ----
def alert_light():
    return {'name': 'Light', 'active': False, 'children': [
        box('Bulb', [0, 0, 0], [0.3, 0.3, 0.3], 'AlertLight'),
        box('Glow', [0, 0, 0.1], [0.9, 0.9, 0.05], 'AlertGlow')]}


def alarm():
    return {'name': 'Alarm', 'components': [{'$type': 'MoverPlatform', 'isMove': False, 'mainAlert': True,
                                             'alertEffect': {'ref': 'Light'}}],
            'children': [box('Housing', [0, 0, 0.2], [0.4, 0.2, 0.2], 'CameraBody'), alert_light()]}


PLATFORM_SIZE = [2.4, 0.5, 3]


def platform():
    deck = read('Pieces/Ledge.json')['children']
    for part in deck:
        part['components'][1]['materials'] = ['Stealth/Materials/Platform']
        # The surfaces' own references start at the platform.
        for c in part['components']:
            if 'posCheck' in c:
                c['posCheck'] = {'ref': part['name'] + '/Line'}
    sx, sy, sz = PLATFORM_SIZE
    return {'name': 'Platform', 'scale': PLATFORM_SIZE,
            'components': [{'$type': 'Rigidbody', 'isKinematic': True},
                           {'$type': 'MoverPlatform', 'isMove': True, 'velocity': 1,
                            'min': {'ref': 'Min'}, 'max': {'ref': 'Max'}, 'alertEffect': {'ref': 'Light'}}],
            'children': deck + [{'name': 'Min'}, {'name': 'Max', 'position': [1, 0, 0]},
                                dict(alert_light(), position=[0, -1.2, 0], scale=[1 / sx, 1 / sy, 1 / sz])]}


# ---- animators ----
def controller(path, triggers, states, default):
    dump('Anim/%s.json' % path, {
        'parameters': [{'name': t, 'type': 'trigger'} for t in triggers],
        'layers': [{'name': 'Base', 'defaultState': default, 'states': states,
                    'anyState': [{'to': to, 'conditions': [t], 'duration': 0.1} for t, to in triggers.items()]}]})


def clip(name, length, curves, loop=False, events=()):
    c = {'name': name, 'length': length, 'loop': loop, 'curves': curves}
    if events:
        c['events'] = [{'time': t, 'method': m} for t, m in events]
    dump('Anim/%s.json' % name, c)
    return 'Stealth/Anim/' + name


def make_animators():
    # The guard walks the shield bearer's steps; it idles the foot soldier's idle.
    enemy = 'Enemies/Anim/'
    controller('Guard', {'rifle_walk': 'Walk', 'rifle_walk_back': 'WalkBack', 'rifle_alert': 'Alert',
                         'rifle_alert2': 'Alert2', 'idle1': 'Idle', 'idle2': 'Idle', 'idle3': 'Idle',
                         'idle4': 'Idle', 'fail': 'Fail', 'standup': 'StandUp', 'die': 'Die'},
               [{'name': 'Fail', 'clip': enemy + 'Fail'}, {'name': 'Die', 'clip': enemy + 'Die'},
                {'name': 'StandUp', 'clip': enemy + 'StandUp', 'transitions': [{'to': 'Idle', 'exitTime': 1, 'duration': 0.1}]},
                {'name': 'Idle', 'clip': enemy + 'Idle'}, {'name': 'Walk', 'clip': enemy + 'ShieldWalk'},
                {'name': 'WalkBack', 'clip': enemy + 'ShieldWalkBack'},
                {'name': 'Alert', 'clip': enemy + 'Attack2'}, {'name': 'Alert2', 'clip': enemy + 'Attack1'}],
               'Idle')
    # "rifle_idle" has no transition: a standing guard is already idle, a walking one walks.
    OUTPUT['Anim/Guard.json'] = OUTPUT['Anim/Guard.json'].replace(
        '"parameters": [', '"parameters": [\n  {\n   "name": "rifle_idle",\n   "type": "trigger"\n  },', 1)
    idle = read('Enemies/Anim/Idle.json')
    head = 'Hips/Torso/Head'
    look = [c for c in idle['curves'] if c['path'] != head] + [
        {'path': head, 'property': 'rotation', 'keys': [
            {'time': 0, 'value': [0, 40, 0]}, {'time': 1.2, 'value': [0, 40, 0]},
            {'time': 1.6, 'value': [0, -40, 0]}, {'time': 2.8, 'value': [0, -40, 0]},
            {'time': 3.2, 'value': [0, 40, 0]}]}]
    # The head looks one way, then the other, and the cone follows it.
    boss_idle = clip('BossIdle', 3.2, look, loop=True, events=[(0.0, 'OnRight'), (1.6, 'OnLeft')])
    alert = clip('BossAlert', 1.2, [
        {'path': 'Hips/Torso', 'property': 'rotation', 'keys': [
            {'time': 0, 'value': [0, 0, 0]}, {'time': 0.2, 'value': [-15, 0, 0]}, {'time': 1.2, 'value': [10, 0, 0]}]},
        {'path': 'Hips/Torso/ArmL', 'property': 'rotation', 'keys': [
            {'time': 0, 'value': [8, 0, 0]}, {'time': 0.2, 'value': [-150, 0, 0]}, {'time': 1.2, 'value': [-60, 0, 0]}]},
        {'path': 'Hips/Torso/ArmR', 'property': 'rotation', 'keys': [
            {'time': 0, 'value': [-8, 0, 0]}, {'time': 0.2, 'value': [-150, 0, 0]}, {'time': 1.2, 'value': [-60, 0, 0]}]}],
        events=[(0.1, 'OnSurprise'), (0.6, 'OnRun')])
    controller('Boss', {'alert': 'Alert'}, [{'name': 'Idle', 'clip': boss_idle}, {'name': 'Alert', 'clip': alert}],
               'Idle')
    door = lambda name, a, b: clip(name, 0.5, [{'path': 'Door', 'property': 'position', 'keys': [
        {'time': 0, 'value': [0, a, 0]}, {'time': 0.5, 'value': [0, b, 0]}]}])
    controller('Hideout', {'open': 'Open', 'close': 'Close'},
               [{'name': 'Shut', 'clip': door('HideoutShut', 1.3, 1.3)},
                {'name': 'Open', 'clip': door('HideoutOpen', 1.3, 3.6)},
                {'name': 'Close', 'clip': door('HideoutClose', 3.6, 1.3)}], 'Shut')
    blink = clip('LampBlink', 1.0, [{'path': '', 'property': 'scale', 'keys': [
        {'time': 0, 'value': [0.06, 0.06, 0.06]}, {'time': 0.5, 'value': [0.02, 0.02, 0.02]},
        {'time': 1.0, 'value': [0.06, 0.06, 0.06]}]}], loop=True)
    controller('Lamp', {}, [{'name': 'Blink', 'clip': blink}], 'Blink')


MATERIALS = {
    'ConeIdle': ('#FFF2A05A', False), 'ConeSuspicious': ('#FFB04070', False), 'ConeAlert': ('#FF3A3A80', False),
    'Doubt': ('#FFFFFF', False), 'BossBody': ('#B07AC8', True), 'Brass': ('#C8A040', True),
    'HideoutFrame': ('#4A3A30', True), 'HideoutDoor': ('#6B4E3A', True), 'CameraBody': ('#3A4048', True),
    'Lens': ('#101418', True), 'Lamp': ('#FF4040', False), 'AlertLight': ('#FF3030', False),
    'AlertGlow': ('#FF303060', False), 'Platform': ('#5A6E7A', True),
}


# ---- the level select: a list of rows, each locked, passed, or open with hearts ----
def rect(amin, amax, size, pos=(0, 0), pivot=(0.5, 0.5)):
    return {'$type': 'RectTransform', 'anchorMin': list(amin), 'anchorMax': list(amax), 'pivot': list(pivot),
            'sizeDelta': list(size), 'anchoredPosition': list(pos)}


def label(name, text, size, pos, font=26, color='#FFFFFF', amin=(0.5, 0.5), amax=(0.5, 0.5)):
    return {'name': name, 'components': [rect(amin, amax, size, pos),
                                         {'$type': 'Text', 'text': text, 'fontSize': font, 'color': color,
                                          'font': 'DejaVuSans-Bold', 'bestFit': True, 'minFontSize': 14}]}


def image(name, sprite, size, pos, color='#FFFFFF', children=(), extra=(), active=True):
    o = {'name': name, 'components': [rect((0.5, 0.5), (0.5, 0.5), size, pos),
                                      {'$type': 'Image', 'sprite': sprite, 'color': color}] + list(extra)}
    if children:
        o['children'] = list(children)
    if not active:
        o['active'] = False
    return o


def button(name, sprite, size, pos, method, text, target=''):
    return image(name, sprite, size, pos, extra=[{'$type': 'Button', 'onClick': [
        {'target': {'ref': target}, 'method': method}]}], children=[label('Label', text, size, (0, 0), 24)])


def level_row():
    hearts = [image('Heart%d' % i, 'Img/UI/star_on', [34, 34], [-60 + 40 * i, -22], color='#FF5A6E') for i in range(3)]
    unpass = {'name': 'UnPass', 'components': [rect((0, 0), (1, 1), (0, 0))], 'children': hearts + [
        {'name': 'Heart', 'components': [rect((0, 0), (1, 1), (0, 0))],
         'children': [button('btnPlay', 'Img/UI/btn_green', [150, 64], [150, 0], 'ClickBtnPlay', 'PLAY', 'Row')]},
        {'name': 'NoHeart', 'active': False, 'components': [rect((0, 0), (1, 1), (0, 0))], 'children': [
            label('lbTime', '30:00', [120, 40], [-20, -22], 28, '#FFD34A'),
            button('btnAds', 'Img/UI/btn_orange', [150, 64], [150, 0], 'ClickBtnAds', 'VIDEO', 'Row')]}]}
    passed = {'name': 'Open', 'active': False, 'components': [rect((0, 0), (1, 1), (0, 0))], 'children': [
        image('Check', 'Img/UI/check', [52, 52], [80, 0], color='#3CC46A'),
        button('btnReplay', 'Img/UI/btn_green', [150, 64], [150, 0], 'ClickBtnPlay', 'REPLAY', 'Row')]}
    locked = {'name': 'Close', 'active': False, 'components': [rect((0, 0), (1, 1), (0, 0))], 'children': [
        image('Lock', 'Img/UI/lock', [52, 52], [0, 0]),
        label('lbReach', 'UNLOCK AT\nLEVEL 8', [200, 64], [140, 0], 22, '#C0C8D8')]}
    return {'name': 'Row', 'active': False,
            'components': [rect((0.5, 1), (0.5, 1), (460, 110)), {'$type': 'Image', 'sprite': 'Img/UI/card'},
                           {'$type': 'ItemLevelStealthView', 'openObj': {'ref': 'Row/Open'},
                            'closeObj': {'ref': 'Row/Close'}, 'unPassObj': {'ref': 'Row/UnPass'},
                            'stars': [{'ref': 'Row/UnPass/Heart%d' % i} for i in range(3)],
                            'lbLevel': {'ref': 'Row/lbLevel'}, 'lbReach': {'ref': 'Row/Close/lbReach'},
                            'lbTime': {'ref': 'Row/UnPass/NoHeart/lbTime'}, 'heartObj': {'ref': 'Row/UnPass/Heart'},
                            'noHeartObj': {'ref': 'Row/UnPass/NoHeart'}}],
            'children': [label('lbLevel', 'Lvl 1', [140, 44], [-150, 18], 30), unpass, passed, locked]}


def select_screen():
    row = level_row()
    # The row's references are relative to the screen; inside the row they start at the row.
    text = json.dumps(row).replace('"ref": "Row/', '"ref": "List/Content/Row/').replace('"ref": "Row"', '"ref": "List/Content/Row"')
    row = json.loads(text)
    return {'name': 'SelectLevelStealthScreen', 'active': False,
            'components': [rect((0, 0), (1, 1), (0, 0)), {'$type': 'Image', 'color': '#141B28F2'},
                           {'$type': 'SelectLevelStealthScreen', 'scroll': {'ref': 'List'},
                            'itemLevel': {'ref': 'List/Content/Row'}}],
            'children': [
                label('Title', 'STEALTH', [400, 70], [0, -150], 48, amin=(0.5, 1), amax=(0.5, 1)),
                dict(button('btnBack', 'Img/Home/btn_back', [88, 88], [0, 0], 'ClickBtnBack', ''),
                     components=[rect((0, 1), (0, 1), (88, 88), (70, -150)),
                                 {'$type': 'Image', 'sprite': 'Img/Home/btn_back'},
                                 {'$type': 'Button', 'onClick': [{'target': {'ref': ''}, 'method': 'ClickBtnBack'}]}]),
                {'name': 'List', 'components': [rect((0, 0), (1, 1), (0, -260), (0, -90)), {'$type': 'RectMask'},
                                                {'$type': 'ScrollRect', 'content': {'ref': 'List/Content'}}],
                 'children': [{'name': 'Content', 'components': [
                     rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
                     {'$type': 'VerticalLayoutGroup', 'spacing': 14, 'childAlignment': 'UpperCenter',
                      'fitToContent': True, 'childControlWidth': False, 'childControlHeight': False,
                      'padding': {'left': 0, 'right': 0, 'top': 10, 'bottom': 10}}],
                     'children': [row]}]}]}


def make_all():
    dump('UI/SelectLevelStealthScreen.json', select_screen())
    dump('Guard.json', guard())
    dump('StealthBoss.json', boss())
    dump('Hideout.json', hideout())
    dump('SecurityCamera.json', security_camera())
    dump('Alarm.json', alarm())
    dump('Platform.json', platform())
    make_animators()
    for name, (color, lit) in MATERIALS.items():
        dump('Materials/%s.json' % name, {'color': color, 'lit': lit})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--check', action='store_true')
    parser.add_argument('--out', default=CONTENT)
    args = parser.parse_args()
    make_all()
    root = os.path.join(args.out, 'Stealth')
    changed = []
    for path, text in sorted(OUTPUT.items()):
        full = os.path.join(root, path)
        old = open(full).read() if os.path.exists(full) else None
        if old == text:
            continue
        changed.append(path)
        if not args.check:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w') as f:
                f.write(text)
    if args.check and changed:
        print('make_stealth: out of date: ' + ', '.join(changed) + '; rerun tools/stealthgen/make_stealth.py',
              file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
