"""The goblin: a wiry slate-skinned tinker in a tan leather apron, big teal round goggles and a
mustard scarf, riding a planked hover-deck lifted by two copper rotors. It lobs bombs in pairs.

The template's root is the goblin's carrier (ContentBoss) with the board under it and the goblin
on the board, as its controller expects; the board carries an always-on "Board" trigger (the
goblin lands back on it through that) and a solid box that only its fall after death switches on.
"""
from shared import (Skeleton, bar_canvas, boss_template, clip, core_controller, dump, make_mesh, material,
                    model, mr, overlay, res, sight, spotted)

NAME = 'BossGolbin'

H = 0.62  # hips height when standing
SKELETON = Skeleton([
    ('hips', 'Hips', None, [0, H, 0], {'$type': 'BoxCollider', 'size': [0.36, 0.2, 0.28]}, None, 0),
    ('torso', 'Torso', 'hips', [0, 0.08, 0],
     {'$type': 'BoxCollider', 'center': [0, 0.22, 0], 'size': [0.4, 0.44, 0.28]}, (-35, 35), 10),
    ('head', 'Head', 'torso', [0, 0.46, 0],
     {'$type': 'SphereCollider', 'center': [0, 0.2, 0], 'radius': 0.2}, (-40, 40), 0),
    ('armL', 'ArmL', 'torso', [-0.25, 0.4, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.25, 0], 'size': [0.1, 0.5, 0.1]}, (-150, 150), 15),
    ('armR', 'ArmR', 'torso', [0.25, 0.4, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.25, 0], 'size': [0.1, 0.5, 0.1]}, (-150, 150), -15),
    ('legL', 'LegL', 'hips', [-0.11, -0.05, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.28, 0], 'size': [0.12, 0.56, 0.14]}, (-70, 70), -20),
    ('legR', 'LegR', 'hips', [0.11, -0.05, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.28, 0], 'size': [0.12, 0.56, 0.14]}, (-70, 70), 20),
])

LOOK = {'skin': '#7C8FA6', 'apron': '#B08A5A', 'strap': '#5B3E22', 'goggle': '#2FB7A8', 'rim': '#C9A24A',
        'scarf': '#E0B43A', 'trousers': '#3C3A48', 'boot': '#24202A', 'eye': '#14161C'}
BOXES = [
    ('hips', (0, 0, 0), (0.36, 0.2, 0.3), 'trousers'),
    ('torso', (0, 0.2, 0), (0.38, 0.4, 0.3), 'skin'),
    ('torso', (0, 0.16, 0.16), (0.34, 0.46, 0.03), 'apron'),
    ('torso', (0, 0.3, 0.18), (0.34, 0.04, 0.02), 'strap'),
    ('torso', (0, 0.4, 0), (0.44, 0.1, 0.36), 'scarf'),
    ('torso', (0, 0.28, -0.22), (0.1, 0.32, 0.08), 'scarf'),       # the scarf's tail behind
    # A big head for the small body: a long hooked nose forward, swept-back ears.
    ('head', (0, 0.22, 0), (0.46, 0.42, 0.44), 'skin'),
    ('head', (0, 0.18, 0.3), (0.1, 0.1, 0.2), 'skin'),
    ('head', (0, 0.12, 0.39), (0.08, 0.08, 0.06), 'skin'),
    ('head', (0.25, 0.34, -0.16), (0.05, 0.12, 0.28), 'skin'),
    ('head', (-0.25, 0.34, -0.16), (0.05, 0.12, 0.28), 'skin'),
    ('head', (0.25, 0.44, -0.3), (0.05, 0.1, 0.1), 'skin'),
    ('head', (-0.25, 0.44, -0.3), (0.05, 0.1, 0.1), 'skin'),
    ('head', (0, 0.4, 0.05), (0.48, 0.06, 0.46), 'strap'),          # goggle strap over the brow
    ('head', (0.11, 0.4, 0.23), (0.16, 0.16, 0.04), 'rim'),         # goggles pushed up
    ('head', (-0.11, 0.4, 0.23), (0.16, 0.16, 0.04), 'rim'),
    ('head', (0.11, 0.4, 0.25), (0.11, 0.11, 0.02), 'goggle'),
    ('head', (-0.11, 0.4, 0.25), (0.11, 0.11, 0.02), 'goggle'),
    ('head', (0.1, 0.26, 0.225), (0.06, 0.05, 0.02), 'eye'),
    ('head', (-0.1, 0.26, 0.225), (0.06, 0.05, 0.02), 'eye'),
    ('head', (0, 0.06, 0.225), (0.2, 0.03, 0.02), 'eye'),           # grin
]
for arm in ('armL', 'armR'):
    BOXES += [(arm, (0, -0.22, 0), (0.1, 0.46, 0.1), 'skin'), (arm, (0, -0.48, 0), (0.13, 0.1, 0.13), 'strap')]
for leg in ('legL', 'legR'):
    BOXES += [(leg, (0, -0.26, 0), (0.13, 0.52, 0.14), 'trousers'), (leg, (0, -0.54, 0.04), (0.15, 0.08, 0.22), 'boot')]

HAND = 'Model/' + SKELETON.path['armR'] + '/Hand'


def make_clips():
    clips = {}
    # Crouched for balance on the deck, knees bent.
    crouch = {'legL': [(0, -20)], 'legR': [(0, 20)]}
    clips['Idle1'] = clip('Anim/Golbin_Idle1', SKELETON, 1.2,
                          dict(crouch, torso=[(0, 10), (0.6, 16), (1.2, 10)], armL=[(0, 15), (0.6, 30), (1.2, 15)],
                               armR=[(0, -15), (0.6, -30), (1.2, -15)]),
                          loop=True, events=[(1.2, 'EndIdle1')], root_y=[(0, H), (0.6, H - 0.03), (1.2, H)])
    # Shades its goggles with a hand and peers.
    clips['Idle2'] = clip('Anim/Golbin_Idle2', SKELETON, 1.2,
                          dict(crouch, armL=[(0, 15), (0.3, -140), (0.9, -140), (1.2, 15)],
                               head=[(0, 0), (0.3, -12), (0.9, -12), (1.2, 0)]),
                          events=[(1.2, 'EndIdle2')])
    # A bomb into the hand, the arm wound back, both let go as it swings over.
    clips['Attack'] = clip('Anim/Golbin_Attack', SKELETON, 1.0,
                           dict(crouch, armR=[(0, -15), (0.15, 60), (0.45, 150), (0.6, -120), (1.0, -40)],
                                torso=[(0, 10), (0.45, -8), (0.6, 25), (1.0, 15)]),
                           events=[(0.1, 'StartAttack'), (0.58, 'ThrowBomb'), (1.0, 'EndAttack')])
    clips['Die'] = clip('Anim/Golbin_Die', SKELETON, 0.4,
                        {'torso': [(0, 10), (0.4, -40)], 'armL': [(0, 15), (0.4, -130)], 'armR': [(0, -15), (0.4, -130)],
                         'legL': [(0, -20), (0.4, -50)], 'legR': [(0, 20), (0.4, 40)]})
    clips['Jump'] = clip('Anim/Golbin_Jump', SKELETON, 0.5, dict(crouch, armL=[(0, 15), (0.25, -90), (0.5, 15)],
                                                                 armR=[(0, -15), (0.25, -90), (0.5, -15)]))
    return clips


def board(mats):
    """The hover-deck: planks, a rail and two rotors; its Animator bobs the deck."""
    # One slab (the renderer greyed at death) with the planks' seams over it.
    planks = [{'name': 'Slab', 'position': [0, -0.1, 0], 'scale': [1.76, 0.1, 0.9],
               'components': mr('Box', mats['plank'])}]
    planks += [{'name': 'Seam%d' % i, 'position': [x, -0.1, 0], 'scale': [0.03, 0.106, 0.906],
                'components': mr('Box', mats['plankDark'])} for i, x in enumerate((-0.44, 0, 0.44))]
    rotors = []
    for side, x in (('L', -0.7), ('R', 0.7)):
        rotors.append({'name': 'Rotor' + side, 'position': [x, -0.3, 0], 'children': [
            {'name': 'Hub', 'scale': [0.18, 0.18, 0.18], 'components': mr('Cylinder', mats['copper'])},
            {'name': 'Blade', 'position': [0, -0.1, 0], 'scale': [0.6, 0.03, 0.08], 'components': mr('Box', mats['copper'])},
            {'name': 'Wash', 'position': [0, -0.15, 0], 'rotation': [180, 0, 0], 'components': [
                {'$type': 'ParticleSystem', 'materials': ['Material/Unlit'], 'loop': True, 'duration': 1,
                 'startLifetime': 0.3, 'startSpeed': 1.5, 'startSize': 0.07, 'startColor': '#D8F3FF',
                 'endColor': '#D8F3FF00', 'fadeToEndColor': True, 'rateOverTime': 18, 'shapeAngle': 15,
                 'maxParticles': 12}]}]})
    deck = {'name': 'Deck', 'children': planks + rotors + [
        {'name': 'Rail', 'position': [0, -0.02, -0.42], 'scale': [1.7, 0.06, 0.06], 'components': mr('Box', mats['copper'])}]}
    bob = clip('Anim/Board_Hover', Skeleton([]), 1.0, {}, loop=True,
               extra=[{'path': 'Deck', 'property': 'position',
                       'keys': [{'time': t, 'value': [0, y, 0]} for t, y in ((0, 0), (0.5, -0.06), (1.0, 0))]}])
    dump('Anim/Board.json', {'parameters': [], 'layers': [{'name': 'Base', 'defaultState': 'Hover',
                                                           'states': [{'name': 'Hover', 'clip': bob, 'loop': True}]}]})
    return {'name': 'Board', 'tag': 'Board', 'position': [0, 0, 0],
            'components': [{'$type': 'Animator', 'controller': res('Anim/Board')},
                           {'$type': 'BoxCollider', '$enabled': False, 'center': [0, -0.15, 0], 'size': [1.8, 0.3, 0.9]}],
            'children': [deck,
                         {'name': 'Hover', 'tag': 'Board', 'layer': 2, 'components': [
                             {'$type': 'BoxCollider', 'isTrigger': True, 'center': [0, -0.05, 0], 'size': [1.8, 0.3, 0.9]}]}]}


def build():
    mats = {'plank': material('GolbinPlank', '#9C6B3C'), 'plankDark': material('GolbinPlankDark', '#7A5230'),
            'copper': material('GolbinCopper', '#C7773A')}
    mesh = make_mesh('Meshes/Golbin', SKELETON, BOXES, LOOK)
    controller = core_controller('Anim/Golbin', make_clips())
    body = model(SKELETON, mesh, controller, {'armR': [{'name': 'Hand', 'position': [0, -0.52, 0.06]}]}, mass=10,
                 extra_components=[{'$type': 'GolbinAnimationHelper', 'boss': {'ref': '.'}}])
    top = H + 0.08 + 0.46 + 0.45
    goblin = boss_template('Goblin', 'BossGolbin', {}, body,
                           {'$type': 'CapsuleCollider', 'center': [0, 0.7, 0], 'radius': 0.3, 'height': 1.4},
                           [sight(9, 6), spotted(top + 1.05), bar_canvas(top + 0.5), overlay(top - 0.1)])
    # It hovers above the hero: its sight reaches down to the floor below it.
    for c in goblin['children']:
        if c['name'] == 'See':
            c['components'][0].update({'center': [0, -1, 0], 'size': [1, 10, 9]})
    # Mounted it does not fall; gravity is only for the fall after a hit.
    goblin['components'][0]['useGravity'] = False
    goblin['children'] = [c for c in goblin['children'] if c['name'] != 'Station0']
    reroot(goblin, GOBLIN)
    goblin['components'][2].update({
        'contentBoss': {'ref': ''}, 'board': {'ref': 'Board'}, 'animBoard': {'ref': 'Board'},
        'contentBomb': {'ref': GOBLIN + '/' + HAND}, 'boardMesh': {'ref': 'Board/Deck/Slab'},
        'posOfBoss': [{'ref': 'Station0'}]})
    deck = board(mats)
    deck['children'].append(goblin)
    return {'name': NAME, 'children': [deck, {'name': 'Station0'}]}


GOBLIN = 'Board/Goblin'


def reroot(node, prefix):
    """References in a template built for its own root, moved under `prefix` of the carrier."""
    if isinstance(node, dict):
        if set(node) == {'ref'}:
            p = node['ref']
            node['ref'] = prefix if p in ('', '.') else prefix + '/' + p
            return
        for v in node.values():
            reroot(v, prefix)
    elif isinstance(node, list):
        for v in node:
            reroot(v, prefix)
