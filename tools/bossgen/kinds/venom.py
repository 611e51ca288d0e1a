"""The venom: a lean marsh seer in a moss-green hooded robe and an ochre mantle, a bone-white
mask set with three violet eye-gems, leaning on a crooked staff. Half a second into its attack a
ring of violet shards blooms before it, with a crackle of lightning from the staff."""
from shared import (Skeleton, active_curve, bar_canvas, boss_template, clip, core_controller, dump, make_mesh,
                    material, model, mr, overlay, res, sight, spotted)

NAME = 'BossVenom'

H = 1.0
SKELETON = Skeleton([
    ('hips', 'Hips', None, [0, H, 0], {'$type': 'BoxCollider', 'size': [0.4, 0.26, 0.34]}, None, 0),
    ('torso', 'Torso', 'hips', [0, 0.1, 0],
     {'$type': 'BoxCollider', 'center': [0, 0.33, 0], 'size': [0.46, 0.66, 0.34]}, (-35, 35), 0),
    ('head', 'Head', 'torso', [0, 0.7, 0],
     {'$type': 'SphereCollider', 'center': [0, 0.2, 0], 'radius': 0.19}, (-40, 40), 0),
    ('armL', 'ArmL', 'torso', [-0.3, 0.6, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.35, 0], 'size': [0.12, 0.7, 0.12]}, (-150, 150), 8),
    ('armR', 'ArmR', 'torso', [0.3, 0.6, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.35, 0], 'size': [0.12, 0.7, 0.12]}, (-150, 150), -30),
    ('legL', 'LegL', 'hips', [-0.11, -0.05, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.45, 0], 'size': [0.15, 0.9, 0.16]}, (-70, 70), 0),
    ('legR', 'LegR', 'hips', [0.11, -0.05, 0],
     {'$type': 'BoxCollider', 'center': [0, -0.45, 0], 'size': [0.15, 0.9, 0.16]}, (-70, 70), 0),
])

LOOK = {'robe': '#3F5E3A', 'robeDark': '#2C4229', 'mantle': '#C29A4A', 'mask': '#EDE6D6', 'gem': '#9A5BFF',
        'hand': '#B7A58E', 'hood': '#27391F'}
BOXES = [
    ('hips', (0, -0.1, 0), (0.5, 0.5, 0.42), 'robe'),
    ('torso', (0, 0.33, 0), (0.46, 0.66, 0.36), 'robe'),
    ('torso', (0, 0.6, 0), (0.62, 0.16, 0.44), 'mantle'),
    ('torso', (0, 0.3, 0.185), (0.08, 0.5, 0.02), 'mantle'),
    ('head', (0, 0.2, 0), (0.34, 0.36, 0.34), 'hood'),
    ('head', (0, 0.36, -0.04), (0.4, 0.16, 0.4), 'hood'),
    ('head', (0, 0.18, 0.16), (0.26, 0.3, 0.04), 'mask'),
    ('head', (0.07, 0.24, 0.185), (0.05, 0.05, 0.02), 'gem'),
    ('head', (-0.07, 0.24, 0.185), (0.05, 0.05, 0.02), 'gem'),
    ('head', (0, 0.31, 0.185), (0.05, 0.05, 0.02), 'gem'),
]
for arm in ('armL', 'armR'):
    BOXES += [(arm, (0, -0.3, 0), (0.16, 0.6, 0.16), 'robe'), (arm, (0, -0.66, 0), (0.1, 0.12, 0.1), 'hand')]
for leg in ('legL', 'legR'):
    BOXES += [(leg, (0, -0.45, 0), (0.2, 0.9, 0.24), 'robeDark')]


def staff(mats):
    return {'name': 'Staff', 'position': [0, -0.68, 0], 'rotation': [90, 0, 0], 'children': [
        {'name': 'Pole', 'position': [0, 0, 0.2], 'scale': [0.06, 0.06, 1.9], 'components': mr('Box', mats['wood'])},
        {'name': 'Knot', 'position': [0, 0, 1.15], 'scale': [0.16, 0.16, 0.16], 'components': mr('Sphere', mats['gem'])}]}


def spell(mats):
    """A ring of violet shards before the seer, blooming when its animator gets "show"; the
    lightning plays beside it."""
    shards = [{'name': 'Shard%d' % i, 'position': [0.55 * x, 0.55 * y, 0], 'rotation': [0, 0, a],
               'scale': [0.1, 0.32, 0.1], 'components': mr('Box', mats['spell'])}
              for i, (x, y, a) in enumerate(((1, 0, 90), (0.5, 0.87, 150), (-0.5, 0.87, 30), (-1, 0, 90),
                                             (-0.5, -0.87, 150), (0.5, -0.87, 30)))]
    bloom = clip('Anim/Venom_SpellShow', Skeleton([]), 0.6, {},
                 extra=[{'path': 'Ring', 'property': 'scale',
                         'keys': [{'time': t, 'value': [s, s, s]} for t, s in ((0, 0.1), (0.25, 1.3), (0.6, 1.0))]},
                        {'path': 'Ring', 'property': 'rotation',
                         'keys': [{'time': t, 'value': [0, 0, a]} for t, a in ((0, 0), (0.3, 90), (0.6, 180))]}])
    rest = clip('Anim/Venom_SpellIdle', Skeleton([]), 0, {},
                extra=[{'path': 'Ring', 'property': 'scale', 'keys': [{'time': 0, 'value': [0.1, 0.1, 0.1]}]}])
    dump('Anim/VenomSpell.json', {'parameters': [{'name': 'show', 'type': 'trigger'}],
                                  'layers': [{'name': 'Base', 'defaultState': 'Idle',
                                              'states': [{'name': 'Idle', 'clip': rest}, {'name': 'Show', 'clip': bloom}],
                                              'anyState': [{'to': 'Show', 'conditions': ['show'], 'duration': 0,
                                                            'canTransitionToSelf': True}]}]})
    return {'name': 'Spell', 'active': False, 'position': [0, 1.4, 0.9],
            'components': [{'$type': 'Animator', 'controller': res('Anim/VenomSpell')}],
            'children': [{'name': 'Ring', 'scale': [0.1, 0.1, 0.1], 'children': shards}]}


def lightning():
    return {'name': 'Lightning', 'position': [0.35, 1.6, 0.6], 'components': [
        {'$type': 'ParticleSystem', 'materials': ['Material/Unlit'], 'loop': False, 'playOnAwake': False,
         'duration': 0.8, 'startLifetime': 0.35, 'startSpeed': 4.0, 'startSize': 0.08, 'startColor': '#E6D2FF',
         'endColor': '#9A5BFF00', 'fadeToEndColor': True, 'rateOverTime': 40, 'shapeAngle': 60, 'maxParticles': 40}]}


def strike():
    """What hurts: the spell's reach before it, on while the ring blooms."""
    return {'name': 'Strike', 'layer': 'EnemyAttack', 'active': False, 'position': [0, 1.2, 1.3],
            'components': [{'$type': 'BoxCollider', 'isTrigger': True, 'size': [0.8, 2.0, 2.0]},
                           {'$type': 'BossAttack', 'boss': {'ref': '.'}}]}


def make_clips():
    clips = {}
    clips['Idle1'] = clip('Anim/Venom_Idle1', SKELETON, 1.8,
                          {'torso': [(0, 0), (0.9, 6), (1.8, 0)], 'head': [(0, 0), (0.9, 8), (1.8, 0)],
                           'armR': [(0, -30), (0.9, -36), (1.8, -30)]},
                          loop=True, events=[(1.8, 'EndIdle1')], root_y=[(0, H), (0.9, H - 0.03), (1.8, H)])
    # Raises the staff and looks along it.
    clips['Idle2'] = clip('Anim/Venom_Idle2', SKELETON, 1.4,
                          {'armR': [(0, -30), (0.4, -100), (1.0, -100), (1.4, -30)],
                           'head': [(0, 0), (0.4, -15), (1.0, -15), (1.4, 0)]},
                          events=[(1.4, 'EndIdle2')])
    # The staff swept up and thrust forward as the spell blooms at 0.5 s.
    clips['Attack'] = clip('Anim/Venom_Attack', SKELETON, 1.4,
                           {'armR': [(0, -30), (0.4, -160), (0.55, -80), (1.4, -80)],
                            'armL': [(0, 8), (0.5, -90), (1.4, -90)],
                            'torso': [(0, 0), (0.4, -10), (0.55, 14), (1.4, 14)]},
                           extra=[active_curve('Strike', [(0, False), (0.5, True), (1.2, False)])])
    clips['Die'] = clip('Anim/Venom_Die', SKELETON, 0.5,
                        {'torso': [(0, 0), (0.5, -40)], 'head': [(0, 0), (0.5, -30)],
                         'armL': [(0, 8), (0.5, -100)], 'armR': [(0, -30), (0.5, -120)]},
                        root_y=[(0, H), (0.5, H - 0.1)], extra=[active_curve('Strike', [(0, False)])])
    clips['Jump'] = clip('Anim/Venom_Jump', SKELETON, 0.5,
                         {'legL': [(0, 0), (0.15, -45), (0.5, -15)], 'legR': [(0, 0), (0.15, -45), (0.5, -15)],
                          'armL': [(0, 8), (0.2, -110), (0.5, -50)]},
                         extra=[active_curve('Strike', [(0, False)])])
    return clips


def build():
    mats = {'wood': material('VenomStaff', '#5A4632'), 'gem': material('VenomGem', '#9A5BFF', lit=False),
            'spell': material('VenomSpell', '#B98CFF', lit=False)}
    mesh = make_mesh('Meshes/Venom', SKELETON, BOXES, LOOK)
    controller = core_controller('Anim/Venom', make_clips())
    body = model(SKELETON, mesh, controller, {'armR': [staff(mats)]})
    body['object']['children'].append(strike())
    top = H + 0.1 + 0.7 + 0.45
    return boss_template(NAME, 'BossVenom', {'effectAttack': {'ref': 'Spell'}, 'effectLighting': {'ref': 'Lightning'}},
                         body, {'$type': 'CapsuleCollider', 'center': [0, 1.1, 0], 'radius': 0.35, 'height': 2.2},
                         [spell(mats), lightning(), sight(8, 5), spotted(top + 0.95), bar_canvas(top + 0.3),
                          overlay(top - 0.3)])
