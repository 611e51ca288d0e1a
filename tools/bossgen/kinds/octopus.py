"""The octopus: a reef warden with a tall coral-red mantle speckled cream, a brass diving collar
and two heavy slamming arms over a skirt of stubby tentacles. Its strike cracks the wall it hits."""
from shared import (Skeleton, active_curve, bar_canvas, boss_template, clip, core_controller, make_mesh,
                    material, model, mr, overlay, sight, spotted)

NAME = 'BossOctopus'

H = 0.7  # the skirt's top
SKELETON = Skeleton([
    ('hips', 'Hips', None, [0, H, 0], {'$type': 'BoxCollider', 'size': [0.9, 0.3, 0.8]}, None, 0),
    ('torso', 'Torso', 'hips', [0, 0.15, 0],
     {'$type': 'BoxCollider', 'center': [0, 0.45, 0], 'size': [0.9, 0.9, 0.8]}, (-30, 30), 0),
    ('head', 'Head', 'torso', [0, 0.9, 0],
     {'$type': 'SphereCollider', 'center': [0, 0.45, 0], 'radius': 0.55}, (-30, 30), -10),
    ('armL', 'ArmL', 'torso', [-0.5, 0.55, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.5, 0], 'size': [0.22, 1.0, 0.22]}, (-150, 150), 20),
    ('armR', 'ArmR', 'torso', [0.5, 0.55, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.5, 0], 'size': [0.22, 1.0, 0.22]}, (-150, 150), -20),
    ('legL', 'LegL', 'hips', [-0.25, -0.1, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.3, 0], 'size': [0.3, 0.6, 0.6]}, (-40, 40), 10),
    ('legR', 'LegR', 'hips', [0.25, -0.1, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.3, 0], 'size': [0.3, 0.6, 0.6]}, (-40, 40), -10),
])

LOOK = {'mantle': '#C8463A', 'dark': '#8E2C27', 'spot': '#F2E2C4', 'brass': '#C9A24A', 'eye': '#FFF6D8',
        'pupil': '#1A1420', 'sucker': '#F0B49A'}
BOXES = [
    # A short body under a big domed mantle, on a skirt of curling tentacles.
    ('hips', (0, 0, 0), (0.9, 0.3, 1.0), 'dark'),
    ('torso', (0, 0.4, 0), (0.8, 0.8, 0.8), 'mantle'),
    ('torso', (0, 0.86, 0), (0.96, 0.14, 0.96), 'brass'),           # diving collar
    ('torso', (0, 0.45, 0.41), (0.4, 0.18, 0.02), 'dark'),          # the beak's fold
    ('head', (0, 0.35, 0), (1.2, 0.7, 1.2), 'mantle'),
    ('head', (0, 0.8, -0.1), (1.0, 0.3, 1.0), 'mantle'),
    ('head', (0, 1.04, -0.2), (0.7, 0.2, 0.7), 'mantle'),           # the dome's crown
    ('head', (0.26, 0.34, 0.605), (0.26, 0.2, 0.02), 'eye'),
    ('head', (-0.26, 0.34, 0.605), (0.26, 0.2, 0.02), 'eye'),
    ('head', (0.26, 0.33, 0.62), (0.18, 0.06, 0.02), 'pupil'),      # bar pupils
    ('head', (-0.26, 0.33, 0.62), (0.18, 0.06, 0.02), 'pupil'),
    ('head', (0.3, 0.7, 0.52), (0.14, 0.12, 0.02), 'spot'),
    ('head', (-0.2, 0.85, 0.42), (0.1, 0.1, 0.02), 'spot'),
    ('head', (0.4, 0.2, -0.605), (0.14, 0.14, 0.02), 'spot'),
    ('head', (-0.3, 0.6, -0.605), (0.1, 0.1, 0.02), 'spot'),
    ('head', (0, 0.75, -0.555), (0.16, 0.14, 0.02), 'spot'),
    ('torso', (0.3, 0.2, 0.41), (0.1, 0.1, 0.02), 'spot'),
]
for arm in ('armL', 'armR'):
    BOXES += [(arm, (0, -0.45, 0), (0.24, 0.9, 0.24), 'mantle'),
              (arm, (0, -0.95, 0.06), (0.3, 0.2, 0.36), 'dark'),
              (arm, (0, -0.5, 0.125), (0.1, 0.6, 0.02), 'sucker')]
for leg in ('legL', 'legR'):
    # Tentacles fanned out front and back, their tips curling up.
    for z in (0.5, 0.15, -0.2, -0.55):
        tip = 0.18 if z > 0 else -0.18
        BOXES += [(leg, (0, -0.28, z), (0.18, 0.56, 0.2), 'dark'),
                  (leg, (0, -0.52, z + tip), (0.18, 0.12, 0.2), 'mantle')]


def arm_volume(mats):
    """The strike, in front and at arm's height; Attack switches it on. Its crack (stone chips,
    dust and a dark star of cracks) waits inactive under it until a wall is struck."""
    cracks = [{'name': 'Crack%d' % i, 'rotation': [0, 0, a], 'position': [0, 0, -0.05], 'scale': [1.0, 0.08, 0.08],
               'components': mr('Box', mats['crack'])} for i, a in enumerate((0, 55, 120, 160))]
    def burst(name, colour, speed, size):
        return {'name': name, 'components': [{'$type': 'ParticleSystem', 'materials': ['Material/Unlit'], 'loop': False,
                                              'playOnAwake': False, 'duration': 0.6, 'startLifetime': 0.6,
                                              'startSpeed': speed, 'startSize': size, 'startColor': colour,
                                              'endColor': colour[:7] + '00', 'fadeToEndColor': True, 'rateOverTime': 0,
                                              'bursts': [{'time': 0, 'count': 14}], 'shapeAngle': 70,
                                              'maxParticles': 14}]}
    crack = {'name': 'Crack', 'active': False, 'children': cracks + [
        burst('Chips', '#8A8378', 3.0, 0.09), burst('Dust', '#D8D2C4', 1.2, 0.2)]}
    return {'name': 'Arm', 'layer': 'EnemyAttack', 'active': False, 'position': [0, 1.1, 1.2],
            'components': [{'$type': 'BoxCollider', 'isTrigger': True, 'size': [0.8, 1.2, 1.8]},
                           {'$type': 'OctopusAttack', 'boss': {'ref': '.'},
                            'effectCrack': [{'ref': 'Arm/Crack/Chips'}, {'ref': 'Arm/Crack/Dust'}]}],
            'children': [crack]}


def make_clips():
    clips = {}
    clips['Idle1'] = clip('Anim/Octopus_Idle1', SKELETON, 2.0,
                          {'armL': [(0, 20), (1.0, 40), (2.0, 20)], 'armR': [(0, -20), (1.0, -40), (2.0, -20)],
                           'head': [(0, -10), (1.0, -4), (2.0, -10)], 'legL': [(0, 10), (1.0, -10), (2.0, 10)],
                           'legR': [(0, -10), (1.0, 10), (2.0, -10)]},
                          loop=True, events=[(2.0, 'EndIdle1')], root_y=[(0, H), (1.0, H + 0.06), (2.0, H)])
    # Curls both arms up and flexes.
    clips['Idle2'] = clip('Anim/Octopus_Idle2', SKELETON, 1.4,
                          {'armL': [(0, 20), (0.4, -120), (1.0, -120), (1.4, 20)],
                           'armR': [(0, -20), (0.4, -120), (1.0, -120), (1.4, -20)],
                           'torso': [(0, 0), (0.4, -8), (1.0, -8), (1.4, 0)]},
                          events=[(1.4, 'EndIdle2')])
    # Both arms reared back, then slammed forward and held there.
    clips['Attack'] = clip('Anim/Octopus_Attack', SKELETON, 1.1,
                           {'armL': [(0, 20), (0.35, -170), (0.5, -80), (1.1, -80)],
                            'armR': [(0, -20), (0.35, -170), (0.5, -80), (1.1, -80)],
                            'torso': [(0, 0), (0.35, -12), (0.5, 18), (1.1, 18)]},
                           root_y=[(0, H), (0.35, H + 0.1), (0.5, H - 0.05), (1.1, H - 0.05)])
    clips['Die'] = clip('Anim/Octopus_Die', SKELETON, 0.5,
                        {'torso': [(0, 0), (0.5, -30)], 'head': [(0, -10), (0.5, -40)],
                         'armL': [(0, 20), (0.5, 80)], 'armR': [(0, -20), (0.5, 80)]}, root_y=[(0, H), (0.5, H - 0.2)])
    clips['Jump'] = clip('Anim/Octopus_Jump', SKELETON, 0.5,
                         {'legL': [(0, 10), (0.2, 40), (0.5, 10)], 'legR': [(0, -10), (0.2, -40), (0.5, -10)],
                          'armL': [(0, 20), (0.25, -100), (0.5, 20)], 'armR': [(0, -20), (0.25, -100), (0.5, -20)]})
    return clips


def build():
    mats = {'crack': material('OctopusCrack', '#2A2320')}
    mesh = make_mesh('Meshes/Octopus', SKELETON, BOXES, LOOK)
    controller = core_controller('Anim/Octopus', make_clips())
    body = model(SKELETON, mesh, controller, {})
    top = H + 0.15 + 0.9 + 1.15
    return boss_template(NAME, 'BossOctopus', {'attackObj': {'ref': 'Arm'}}, body,
                         {'$type': 'CapsuleCollider', 'center': [0, 1.2, 0], 'radius': 0.5, 'height': 2.4},
                         [arm_volume(mats), sight(8, 8), spotted(top + 0.95), bar_canvas(top + 0.3), overlay(top - 0.3)])
