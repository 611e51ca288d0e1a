#!/usr/bin/env python3
"""Writes the Christmas mode's templates under content/Xmas: the hero, the sword enemy, the
two throwers and the candy, each with its score label.

The foes are the foot soldiers of tools/enemygen in festive colours with the Christmas
controllers, a blade that only strikes on its attack, and a body that shatters instead of
falling; the hero is the campaign hero template with the Christmas controller and its label.
Run: python3 tools/xmasgen/make_xmas.py.
  --check    compare the committed files with what this would write (exit 1 on a change)
  --out DIR  write into DIR instead of the repository's content folder
"""
import argparse
import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, '..', '..', 'content')
sys.path.insert(0, os.path.join(HERE, '..', 'enemygen'))
import make_enemies  # noqa: E402

OUTPUT = {}


def dump(path, obj):
    OUTPUT[path] = json.dumps(obj, indent=1) + '\n'


# The label over a fighter: a world-space canvas that always faces the camera.
LABEL_SCALE = 0.01
LABEL_SIZE = [160, 64]
# Labels are world-space canvases: square to the camera whatever the fighter faces.
WORLD_CANVAS = True


def label(height, font=48, text='0', colour='#FFFFFF'):
    return {'name': 'Label', 'position': [0, height, 0], 'scale': [LABEL_SCALE] * 3,
            'components': ([{'$type': 'Canvas', 'renderMode': 'WorldSpace', 'sortOrder': 5}]
                           if WORLD_CANVAS else []) +
                          [{'$type': 'RectTransform', 'sizeDelta': LABEL_SIZE}],
            'children': [
                {'name': 'Back', 'components': [
                    {'$type': 'RectTransform', 'anchorMin': [0.15, 0.1], 'anchorMax': [0.85, 0.9],
                     'sizeDelta': [0, 0]},
                    {'$type': 'Image', 'color': '#141A26B0', 'raycastTarget': False}]},
                {'name': 'Score', 'components': [
                    {'$type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [0, 0]},
                    {'$type': 'Text', 'text': text, 'fontSize': font, 'color': colour}]}]}


# ---- the foes ----
# name, the soldier it is made from, its controller
FOES = [
    ('EnemySwordXmas', 'EnemySword', 'EnemyXmasController'),
    ('EnemyAxeXmas', 'EnemyAxe', 'ThrowXmasEnemyController'),
    ('EnemyBombXmas', 'EnemyBomb', 'ThrowXmasEnemyController'),
]
# The shatter: pieces of the body's colours that fly apart and then home in on the hero.
PIECES = [((-0.15, 1.5), 'Tunic'), ((0.15, 1.4), 'Trim'), ((0, 1.8), 'Cap'), ((-0.1, 0.6), 'Tunic'),
          ((0.1, 0.9), 'Trim'), ((0, 1.1), 'Cap')]
# The winter guard: a red coat with white fur trim and a green cap, over the soldier's build.
XMAS_LOOK = {'tunic': '#C8323C', 'trim': '#F5F1E6', 'trousers': '#2A2D3A', 'helm': '#2F8F4E',
             'skin': '#E3B48C', 'eye': '#1E1E24', 'glove': '#F5F1E6', 'boot': '#1E1A18'}
XMAS_MATERIALS = {'Body': '#FFFFFF', 'Tunic': '#C8323C', 'Trim': '#F5F1E6', 'Cap': '#2F8F4E',
                  'CandyRed': '#D8283A', 'CandyWhite': '#FFF8F0', 'Wrap': '#2F8F4E'}


def mesh(primitive, material):
    return make_enemies.mr(primitive, 'Xmas/Materials/' + material)


def strip_ragdoll(node):
    """The bones without ragdoll parts: a Christmas foe never falls as a doll."""
    node.pop('layer', None)
    node['components'] = [c for c in node.get('components', []) if c['$type'] not in (
        'Rigidbody', 'BoxCollider', 'SphereCollider', 'HingeJoint')] or None
    if node['components'] is None:
        del node['components']
    for child in node.get('children', []):
        if child.get('name') not in ('Sword', 'Hand'):
            strip_ragdoll(child)


def walk(node, fn):
    fn(node)
    for child in node.get('children', []):
        walk(child, fn)


def foe(name, base, controller):
    t = copy.deepcopy(make_enemies.soldier(base))
    t['name'] = name
    comps = t['components']
    enemy = next(c for c in comps if c['$type'] in ('EnemyController', 'ThrowEnemy'))
    enemy['$type'] = controller
    enemy['lbScore'] = {'ref': 'Label/Score'}
    enemy['score'] = 1
    model = next(c for c in t['children'] if c['name'] == 'Model')
    skin = model['children'][0]['components'][0]
    skin['materials'] = ['Xmas/Materials/Body']
    skin['mesh'] = 'Xmas/Meshes/WinterGuard'
    for c in model['components']:
        if c['$type'] == 'Animator':
            c['controller'] = 'Xmas/Anim/WinterGuard'
    hips = model['children'][1]
    strip_ragdoll(hips)

    def swap_attack(node):
        for c in node.get('components', []):
            if c['$type'] == 'EnemyAttack':
                c['$type'] = 'EnemyAttackXmas'
    walk(t, swap_attack)
    pieces = [{'name': 'Piece%d' % i, 'position': [x, y, 0], 'scale': [0.16, 0.16, 0.16],
               'components': [{'$type': 'MeshFilter', 'primitive': 'Box'},
                              {'$type': 'MeshRenderer', '$enabled': False,
                               'materials': ['Xmas/Materials/' + m]},
                              {'$type': 'Rigidbody', 'useGravity': False, 'mass': 0.2},
                              {'$type': 'BoxCollider'}]}
              for i, ((x, y), m) in enumerate(PIECES)]
    doll = {'$type': 'RagdollXmas', 'breakContainer': {'ref': 'Breaks'},
            'breaksElement': [{'ref': 'Breaks/' + p['name']} for p in pieces],
            'body': {'ref': 'Model/Skin'}}
    if base == 'EnemySword':
        doll['weapon'] = {'ref': make_enemies.SWORD_PATH}
    model['components'] = [doll if c['$type'] == 'RagdollView' else c for c in model['components']]
    t['children'].append({'name': 'Breaks', 'active': False, 'children': pieces})
    t['children'].append(label(2.5))
    return t


# ---- the hero: the campaign hero with the Christmas controller and its label ----
def hero():
    with open(os.path.join(CONTENT, 'Player', 'Hero.json')) as f:
        t = json.load(f)
    player = next(c for c in t['children'] if c['name'] == 'Player')
    for c in player['components']:
        if c['$type'] == 'PlayerController':
            c['$type'] = 'PlayerXmasController'
            c['lbScore'] = {'ref': 'Player/Label/Score'}
            c['score'] = 1
    player['children'].append(label(1.7))
    t['name'] = 'HeroXmasRig'
    return t


# ---- the candy: a cane whose pickup the hero flies through ----
def candy():
    cane = [((0, -0.15), (0.12, 0.5, 0.12), 'CandyRed'), ((0, -0.05), (0.13, 0.08, 0.13), 'CandyWhite'),
            ((0, -0.3), (0.13, 0.08, 0.13), 'CandyWhite'), ((0.09, 0.12), (0.3, 0.12, 0.12), 'CandyRed'),
            ((0.2, 0.02), (0.12, 0.22, 0.12), 'CandyRed')]
    parts = [{'name': 'Cane%d' % i, 'position': [x, y, 0], 'scale': list(s), 'components': mesh('Box', m)}
             for i, ((x, y), s, m) in enumerate(cane)]
    return {'name': 'Candy', 'components': [{'$type': 'CandyView', 'lbScore': {'ref': 'Label/Score'}, 'score': 1}],
            'children': [
                {'name': 'Pickup', 'tag': 'Candy', 'layer': 'Ignore Raycast',
                 'components': [{'$type': 'SphereCollider', 'isTrigger': True, 'radius': 0.45}],
                 'children': parts},
                label(0.75, font=40, text='+1', colour='#3CC46A')]}


def winter_guard_mesh():
    """The soldier's mesh in the winter guard's colours."""
    look = dict(make_enemies.LOOK)
    make_enemies.LOOK.clear()
    make_enemies.LOOK.update(XMAS_LOOK)
    make_enemies.make_mesh()
    make_enemies.LOOK.clear()
    make_enemies.LOOK.update(look)
    OUTPUT['Meshes/WinterGuard.json'] = make_enemies.OUTPUT.pop('Meshes/Soldier.json')


def winter_guard_controller():
    """The soldier's animator controller, plus the counter-attack's cut: the blow played at
    once by name ("attack1"), not waited for through its trigger."""
    make_enemies.make_controller(make_enemies.make_clips())
    controller = json.loads(make_enemies.OUTPUT.pop('Anim/Enemy.json'))
    states = controller['layers'][0]['states']
    blow = next(st for st in states if st['name'] == 'Attack1')
    states.append(dict(copy.deepcopy(blow), name='attack1'))
    dump('Anim/WinterGuard.json', controller)


def make_all():
    winter_guard_mesh()
    winter_guard_controller()
    for name, base, controller in FOES:
        dump(name + '.json', foe(name, base, controller))
    dump('HeroXmas.json', hero())
    dump('Candy.json', candy())
    for n, c in XMAS_MATERIALS.items():
        dump('Materials/%s.json' % n, {'color': c, 'lit': True})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--check', action='store_true')
    parser.add_argument('--out', default=CONTENT)
    args = parser.parse_args()
    make_all()
    return make_enemies.write_or_check(OUTPUT, args.out, 'Xmas', 'make_xmas', args.check)


if __name__ == '__main__':
    sys.exit(main())
