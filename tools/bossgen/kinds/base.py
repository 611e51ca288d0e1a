"""The base boss: a hulking quarry foreman in a wine-red coat and a copper kettle helm with an
amber eye-slit, who swings a banded stone maul down in front of him."""
from shared import (Skeleton, active_curve, bar_canvas, boss_template, clip, core_controller, make_mesh,
                    material, model, mr, overlay, res, sight, spotted)

NAME = 'Boss'

H = 1.35  # hips height when standing
SKELETON = Skeleton([
    ('hips', 'Hips', None, [0, H, 0], {'$type': 'BoxCollider', 'size': [0.62, 0.34, 0.46]}, None, 0),
    ('torso', 'Torso', 'hips', [0, 0.15, 0],
     {'$type': 'BoxCollider', 'center': [0, 0.42, 0], 'size': [0.84, 0.84, 0.52]}, (-35, 35), 0),
    ('head', 'Head', 'torso', [0, 0.88, 0],
     {'$type': 'SphereCollider', 'center': [0, 0.22, 0], 'radius': 0.24}, (-40, 40), 0),
    ('armL', 'ArmL', 'torso', [-0.52, 0.74, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.45, 0], 'size': [0.24, 0.9, 0.24]}, (-150, 150), 10),
    ('armR', 'ArmR', 'torso', [0.52, 0.74, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.45, 0], 'size': [0.24, 0.9, 0.24]}, (-150, 150), -10),
    ('legL', 'LegL', 'hips', [-0.19, -0.08, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.6, 0], 'size': [0.26, 1.2, 0.28]}, (-70, 70), 0),
    ('legR', 'LegR', 'hips', [0.19, -0.08, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.6, 0], 'size': [0.26, 1.2, 0.28]}, (-70, 70), 0),
])

LOOK = {'coat': '#7A1F3D', 'lining': '#4E1227', 'copper': '#C07A35', 'skin': '#8E9BA8', 'slit': '#FFC04A',
        'trousers': '#262A3C', 'boot': '#19181C', 'glove': '#4A3423', 'rivet': '#E5B477'}
# bone, centre and size in the bone's space, colour
BOXES = [
    ('hips', (0, 0, 0), (0.62, 0.32, 0.48), 'trousers'),
    ('hips', (0, 0.16, 0), (0.66, 0.1, 0.52), 'glove'),             # belt
    ('hips', (0, 0.16, 0.27), (0.16, 0.12, 0.03), 'copper'),        # buckle
    ('torso', (0, 0.42, 0), (0.84, 0.84, 0.56), 'coat'),
    ('torso', (0, 0.3, 0.29), (0.5, 0.5, 0.03), 'lining'),          # open front
    ('torso', (0, 0.5, 0.305), (0.06, 0.5, 0.02), 'copper'),        # clasp strip
    ('torso', (0.5, 0.8, 0), (0.36, 0.16, 0.62), 'copper'),         # pauldrons
    ('torso', (-0.5, 0.8, 0), (0.36, 0.16, 0.62), 'copper'),
    ('torso', (0.5, 0.8, 0.32), (0.06, 0.06, 0.02), 'rivet'),
    ('torso', (-0.5, 0.8, 0.32), (0.06, 0.06, 0.02), 'rivet'),
    ('head', (0, 0.2, 0), (0.4, 0.4, 0.4), 'skin'),
    ('head', (0, 0.34, 0), (0.52, 0.26, 0.52), 'copper'),           # kettle helm
    ('head', (0, 0.5, 0), (0.3, 0.08, 0.3), 'copper'),
    ('head', (0, 0.3, 0.265), (0.36, 0.06, 0.02), 'slit'),          # the glowing eye-slit
    ('head', (0, 0.08, 0.205), (0.3, 0.1, 0.02), 'lining'),         # jaw guard
]
for arm in ('armL', 'armR'):
    BOXES += [(arm, (0, -0.4, 0), (0.26, 0.8, 0.26), 'skin'),
              (arm, (0, -0.2, 0), (0.3, 0.36, 0.3), 'coat'),          # sleeve
              (arm, (0, -0.86, 0), (0.3, 0.2, 0.3), 'glove')]
for leg in ('legL', 'legR'):
    BOXES += [(leg, (0, -0.56, 0), (0.28, 1.12, 0.3), 'trousers'),
              (leg, (0, -1.16, 0.07), (0.3, 0.14, 0.44), 'boot')]


def maul(mats):
    """Held in the right fist, head forward and down when the arm hangs."""
    return {'name': 'Maul', 'position': [0, -0.9, 0], 'children': [
        {'name': 'Shaft', 'position': [0, 0, 0.45], 'scale': [0.08, 0.08, 1.2], 'components': mr('Box', mats['wood'])},
        {'name': 'Head', 'position': [0, 0, 1.12], 'scale': [0.34, 0.34, 0.5], 'components': mr('Box', mats['stone'])},
        {'name': 'BandA', 'position': [0, 0, 0.95], 'scale': [0.37, 0.37, 0.06], 'components': mr('Box', mats['band'])},
        {'name': 'BandB', 'position': [0, 0, 1.29], 'scale': [0.37, 0.37, 0.06], 'components': mr('Box', mats['band'])}]}


def strike():
    """The volume in front that hurts the hero; the attack clip switches it on for the blow."""
    return {'name': 'Strike', 'layer': 'EnemyAttack', 'active': False, 'position': [0, 0.9, 1.15],
            'components': [{'$type': 'BoxCollider', 'isTrigger': True, 'size': [0.8, 1.8, 1.5]},
                           {'$type': 'BossAttack', 'boss': {'ref': '.'}}]}


def make_clips():
    clips = {}
    clips['Idle1'] = clip('Anim/Boss_Idle1', SKELETON, 1.6,
                          {'torso': [(0, 0), (0.8, 5), (1.6, 0)], 'head': [(0, 0), (0.8, -5), (1.6, 0)],
                           'armL': [(0, 10), (0.8, 16), (1.6, 10)], 'armR': [(0, -10), (0.8, -4), (1.6, -10)]},
                          loop=True, events=[(1.6, 'EndIdle1')], root_y=[(0, H), (0.8, H - 0.04), (1.6, H)])
    # Rolls its shoulders and taps the maul's head on the floor.
    clips['Idle2'] = clip('Anim/Boss_Idle2', SKELETON, 1.4,
                          {'torso': [(0, 0), (0.35, -12), (0.7, 12), (1.05, 0)],
                           'armR': [(0, -10), (0.35, -55), (0.6, 5), (0.8, -10), (1.4, -10)],
                           'head': [(0, 0), (0.5, 15), (1.0, 0)]},
                          events=[(1.4, 'EndIdle2')])
    # Wind-up overhead, then the blow down in front; held bent over until the attack ends.
    clips['Attack'] = clip('Anim/Boss_Attack', SKELETON, 1.0,
                           {'armR': [(0, -10), (0.4, -175), (0.55, -60), (1.0, -60)],
                            'armL': [(0, 10), (0.4, -150), (0.55, -50), (1.0, -50)],
                            'torso': [(0, 0), (0.4, -15), (0.55, 28), (1.0, 28)],
                            'legL': [(0, 0), (0.55, -22), (1.0, -22)]},
                           root_y=[(0, H), (0.4, H + 0.05), (0.55, H - 0.15), (1.0, H - 0.15)],
                           extra=[active_curve('Strike', [(0, False), (0.5, True), (0.75, False)])])
    clips['Die'] = clip('Anim/Boss_Die', SKELETON, 0.5,
                        {'torso': [(0, 0), (0.5, -35)], 'head': [(0, 0), (0.5, -25)],
                         'armL': [(0, 10), (0.5, -70)], 'armR': [(0, -10), (0.5, -70)]},
                        root_y=[(0, H), (0.5, H - 0.1)], extra=[active_curve('Strike', [(0, False)])])
    clips['Jump'] = clip('Anim/Boss_Jump', SKELETON, 0.5,
                         {'legL': [(0, 0), (0.15, -50), (0.5, -20)], 'legR': [(0, 0), (0.15, -50), (0.5, -20)],
                          'armL': [(0, 10), (0.2, -120), (0.5, -60)], 'armR': [(0, -10), (0.2, -120), (0.5, -60)]},
                         extra=[active_curve('Strike', [(0, False)])])
    return clips


def build():
    mats = {'wood': material('MaulWood', '#6B4A2B'), 'stone': material('MaulStone', '#7D8A8F'),
            'band': material('MaulBand', '#C07A35')}
    mesh = make_mesh('Meshes/Boss', SKELETON, BOXES, LOOK)
    controller = core_controller('Anim/Boss', make_clips())
    body = model(SKELETON, mesh, controller, {'armR': [maul(mats)]})
    body['object']['children'].append(strike())
    top = H + 0.15 + 0.88 + 0.55
    return boss_template(NAME, 'BossController', {}, body,
                         {'$type': 'CapsuleCollider', 'center': [0, 1.45, 0], 'radius': 0.5, 'height': 2.9},
                         [sight(8, 5), spotted(top + 0.75), bar_canvas(top + 0.3), overlay(top - 0.3)])
