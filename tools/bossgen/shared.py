"""The parts every boss is made of: the output table, box-built skinned meshes, clips, the
ragdoll, and the pieces each boss template carries (sight, spotted mark, bar canvas, hit
overlay, first station). A boss kind (a module under kinds/) builds its own skeleton, look,
clips and controller with these and adds its template through boss_template().
"""
import json

ROOT = 'Bosses'
# Every file of a run, by path under content/Bosses, as the text it will hold.
OUTPUT = {}


def dump(path, obj):
    if path in OUTPUT:
        raise ValueError('bossgen: %s is written twice' % path)
    OUTPUT[path] = json.dumps(obj, indent=1) + '\n'


def res(path):
    """The resource path of a file written under content/Bosses."""
    return ROOT + '/' + path


def mr(primitive, material):
    return [{'$type': 'MeshFilter', 'primitive': primitive}, {'$type': 'MeshRenderer', 'materials': [material]}]


def material(name, colour, lit=True):
    dump('Materials/%s.json' % name, {'color': colour, 'lit': lit})
    return res('Materials/' + name)


# ---- a skeleton: one table for the mesh, the clips and the ragdoll ----
class Skeleton:
    """Rows of (key, name, parent key, position in the parent, ragdoll collider, hinge limits,
    rest angle about x)."""

    def __init__(self, rows):
        self.rows = rows
        self.index = {r[0]: i for i, r in enumerate(rows)}
        self.path = {r[0]: self._path(r[0]) for r in rows}
        self.rest = {r[0]: r[6] for r in rows}

    def _path(self, key):
        _, name, parent, _, _, _, _ = self.rows[self.index[key]]
        return self._path(parent) + '/' + name if parent else name

    def root(self):
        return self.rows[0][0]

    def ragdoll(self, key, held, mass):
        """The bone as a ragdoll part on "Ragdoll", hinged to its parent; `held` maps a bone to
        the children it carries."""
        _, name, parent, pos, collider, limits, _ = self.rows[self.index[key]]
        comps = [{'$type': 'Rigidbody', 'mass': mass, 'drag': 1.5, 'angularDrag': 1}, collider]
        if parent:
            comps.append({'$type': 'HingeJoint', 'connectedBody': {'ref': 'Model/' + self.path[parent]},
                          'useLimits': True, 'lowerAngle': limits[0], 'upperAngle': limits[1]})
        children = [self.ragdoll(r[0], held, mass) for r in self.rows if r[2] == key]
        return {'name': name, 'layer': 'Ragdoll', 'position': pos, 'components': comps,
                'children': children + list(held.get(key, ()))}

    def bone_refs(self):
        return [{'ref': 'Model/' + self.path[r[0]]} for r in self.rows]


def make_mesh(path, skeleton, boxes, look):
    """A skinned mesh of boxes, each (bone key, centre, size, colour key) in its bone's space,
    coloured per vertex so one material covers the body."""
    verts, tris, cols, bones = [], [], [], []

    def box(bone, c, size, colour):
        cx, cy, cz = c
        sx, sy, sz = [s / 2 for s in size]
        base = len(verts)
        for dx in (-1, 1):
            for dy in (-1, 1):
                for dz in (-1, 1):
                    verts.append([round(cx + dx * sx, 4), round(cy + dy * sy, 4), round(cz + dz * sz, 4)])
                    cols.append(colour)
                    bones.append(bone)

        def idx(dx, dy, dz):
            return base + ((dx > 0) * 4 + (dy > 0) * 2 + (dz > 0))

        faces = [((1, 0, 0), [(1, -1, -1), (1, 1, -1), (1, 1, 1), (1, -1, 1)]),
                 ((-1, 0, 0), [(-1, -1, -1), (-1, -1, 1), (-1, 1, 1), (-1, 1, -1)]),
                 ((0, 1, 0), [(-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)]),
                 ((0, -1, 0), [(-1, -1, -1), (1, -1, -1), (1, -1, 1), (-1, -1, 1)]),
                 ((0, 0, 1), [(-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)]),
                 ((0, 0, -1), [(-1, -1, -1), (-1, 1, -1), (1, 1, -1), (1, -1, -1)])]
        for n, q in faces:
            a, b, cc, d = [idx(*p) for p in q]
            for t in ((a, b, cc), (a, cc, d)):
                p0, p1, p2 = [verts[i] for i in t]
                u = [p1[k] - p0[k] for k in range(3)]
                v = [p2[k] - p0[k] for k in range(3)]
                cr = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
                if sum(cr[k] * n[k] for k in range(3)) < 0:
                    t = (t[0], t[2], t[1])
                tris.extend(t)

    for bone, c, size, colour in boxes:
        box(skeleton.index[bone], c, size, look[colour])
    dump(path + '.json', {'vertices': verts, 'triangles': tris, 'colors': cols, 'bones': bones})
    return res(path)


def clip(path, skeleton, length, keys, loop=False, events=(), root_y=None, extra=()):
    """A clip of the skeleton: `keys` maps a bone to [(time, degrees about x)]; bones not named
    hold their rest angle. `root_y` keys the root bone's height; `extra` adds raw curves (paths
    below the animator's object), e.g. an active flag."""
    curves = []
    for key, bone_path in skeleton.path.items():
        ks = keys.get(key, [(0, skeleton.rest[key])])
        curves.append({'path': bone_path, 'property': 'rotation',
                       'keys': [{'time': t, 'value': [a, 0, 0]} for t, a in ks]})
    if root_y:
        curves.append({'path': skeleton.path[skeleton.root()], 'property': 'position',
                       'keys': [{'time': t, 'value': [0, y, 0]} for t, y in root_y]})
    curves.extend(extra)
    c = {'name': path.split('/')[-1], 'length': length, 'loop': loop, 'curves': curves}
    if events:
        c['events'] = [{'time': t, 'method': m} for t, m in events]
    dump(path + '.json', c)
    return res(path)


def active_curve(path, keys):
    return {'path': path, 'property': 'active', 'keys': [{'time': t, 'value': v} for t, v in keys]}


def core_controller(path, clips):
    """The animator every boss body uses: Idle1 (looping; ends call EndIdle1), Idle2 (ends with
    EndIdle2), Attack (played by name; holds its last pose until EndAttack's "Idle1"), Die (the
    hit reaction and the death, cross-faded to by name) and Jump, reached by the triggers
    "Idle1", "Idle2" and "Jump" from any state. `clips` maps those five state names to clips."""
    states = [{'name': 'Idle1', 'clip': clips['Idle1'], 'loop': True},
              {'name': 'Idle2', 'clip': clips['Idle2']},
              {'name': 'Attack', 'clip': clips['Attack']},
              {'name': 'Die', 'clip': clips['Die']},
              {'name': 'Jump', 'clip': clips['Jump']}]
    # "Idle1" may come while Idle1 already plays (the end of an attack whose clip was cut); it
    # restarts the clip rather than staying set to cut the next attack short.
    any_state = [{'to': 'Idle1', 'conditions': ['Idle1'], 'duration': 0.15, 'canTransitionToSelf': True},
                 {'to': 'Idle2', 'conditions': ['Idle2'], 'duration': 0.15},
                 {'to': 'Jump', 'conditions': ['Jump'], 'duration': 0.1}]
    dump(path + '.json', {'parameters': [{'name': n, 'type': 'trigger'} for n in ('Idle1', 'Idle2', 'Jump')],
                          'layers': [{'name': 'Base', 'defaultState': 'Idle1', 'states': states,
                                      'anyState': any_state}]})
    return res(path)


# ---- pieces every boss carries ----
def shared_files():
    """Files the pieces below use, written once for every kind."""
    mark = material('Spotted', '#FFC527', lit=False)
    spark = material('Spark', '#FFF3B0', lit=False)
    # The hit overlay: sparks circling the head while the hit lasts.
    spin = {'path': 'Sparks', 'property': 'rotation',
            'keys': [{'time': t, 'value': [0, a, 0]} for t, a in ((0, 0), (0.2, 120), (0.4, 240), (0.6, 359))]}
    on = clip('Anim/Overlay_OnHit', Skeleton([]), 0.6, {}, loop=True, extra=[spin, active_curve('Sparks', [(0, True)])])
    off = clip('Anim/Overlay_OnNormal', Skeleton([]), 0, {}, extra=[active_curve('Sparks', [(0, False)])])
    dump('Anim/Overlay.json', {
        'parameters': [{'name': 'OnHit', 'type': 'trigger'}, {'name': 'OnNormal', 'type': 'trigger'}],
        'layers': [{'name': 'Base', 'defaultState': 'OnNormal',
                    'states': [{'name': 'OnNormal', 'clip': off}, {'name': 'OnHit', 'clip': on}],
                    'anyState': [{'to': 'OnHit', 'conditions': ['OnHit'], 'duration': 0},
                                 {'to': 'OnNormal', 'conditions': ['OnNormal'], 'duration': 0}]}]})
    # Meshes are coloured per vertex; the body's material only lights them.
    material('Body', '#FFFFFF')
    return {'mark': mark, 'spark': spark}


SHARED = {}


def shared():
    if not SHARED:
        SHARED.update(shared_files())
    return SHARED


def sight(depth, height):
    """The sight trigger on layer 2 (aim rays pass it): `depth` along the facing is how far the
    boss sees, its whole z size."""
    return {'name': 'See', 'layer': 2, 'components': [
        {'$type': 'BoxCollider', 'isTrigger': True, 'center': [0, height / 2, 0], 'size': [1, height, depth]},
        {'$type': 'BossSee', 'boss': {'ref': '.'}}]}


def spotted(height):
    m = shared()['mark']
    return {'name': 'Spotted', 'position': [0, height, 0], 'components': [{'$type': 'Animator'}], 'children': [
        {'name': 'Bar', 'position': [0, 0.2, 0], 'scale': [0.13, 0.36, 0.13], 'components': mr('Box', m)},
        {'name': 'Dot', 'position': [0, -0.1, 0], 'scale': [0.13, 0.13, 0.13], 'components': mr('Box', m)}]}


# The bar canvas: 160 by 40 canvas units, a hundredth of a world unit each (1.6 by 0.4).
CANVAS_SIZE = [160, 40]
CANVAS_SCALE = 0.01


def bar_canvas(height):
    """The world-space canvas over the boss: the hit-point bar over the energy bar, each a fill
    over a dark back. The fills are the canvas's own children (the core finds the canvas as the
    hit-point bar's parent); the boss detaches the canvas when it starts and keeps it over
    itself, and the canvas always faces the camera upright."""
    def image(name, colour, band, inset, amount=None):
        comp = {'$type': 'Image', 'color': colour}
        if amount is not None:
            comp.update({'type': 'Filled', 'fillMethod': 'Horizontal', 'fillAmount': amount})
        return {'name': name, 'components': [
            {'$type': 'RectTransform', 'anchorMin': [0, band[0]], 'anchorMax': [1, band[1]],
             'sizeDelta': [-inset, -inset]}, comp]}

    hp, energy = (0.45, 1), (0, 0.35)
    return {'name': 'Canvas', 'position': [0, height, 0], 'scale': [CANVAS_SCALE] * 3,
            'components': [{'$type': 'Canvas', 'renderMode': 'WorldSpace'},
                           {'$type': 'RectTransform', 'sizeDelta': CANVAS_SIZE}],
            'children': [image('HpBack', '#1B1420', hp, 0), image('Hp', '#E8413A', hp, 6, 1),
                         image('EnergyBack', '#1B1420', energy, 0),
                         image('Energy', '#3FC6F0', energy, 5, 0)]}


CANVAS_HP = 'Canvas/Hp'
CANVAS_ENERGY = 'Canvas/Energy'


def overlay(height):
    """The hit overlay: its own animator ("OnHit", "OnNormal") showing sparks over the head."""
    spark = shared()['spark']
    sparks = [{'name': 'Spark%d' % i, 'position': [0.45 * x, 0, 0.45 * z], 'scale': [0.12, 0.12, 0.12],
               'rotation': [45, 45, 0], 'components': mr('Box', spark)}
              for i, (x, z) in enumerate(((1, 0), (-0.5, 0.87), (-0.5, -0.87)))]
    return {'name': 'Overlay', 'position': [0, height, 0],
            'components': [{'$type': 'Animator', 'controller': res('Anim/Overlay')}],
            'children': [{'name': 'Sparks', 'active': False, 'children': sparks}]}


def boss_template(name, controller, fields, model, body, children, rotation=(0, 90, 0)):
    """A boss template: tag and layer "Boss", its rigid body and `body` collider, the controller
    `controller` with the core's references filled in and `fields` added, the `model` (child 0)
    and the shared pieces after `children`."""
    comp = {'$type': controller, 'see1Collider': {'ref': 'See'}, 'animSpotted': {'ref': 'Spotted'},
            'animController': {'ref': 'Model'}, 'ragdollView': {'ref': 'Model'}, 'rigidBody': {'ref': '.'},
            'mesh': {'ref': 'Model/Skin'}, 'bones': {'ref': 'Model/' + model['bones']},
            'startRot': list(rotation), 'rotateRot': list(rotation),
            'imgHp': {'ref': CANVAS_HP}, 'imgEnergy': {'ref': CANVAS_ENERGY},
            'posOfBoss': [{'ref': 'Station0'}]}
    comp.update(fields)
    return {'name': name, 'tag': 'Boss', 'layer': 'Boss', 'rotation': list(rotation),
            'components': [{'$type': 'Rigidbody', 'mass': 2, 'constraints': ['FreezeRotation']}, body, comp],
            'children': [model['object']] + list(children) + [{'name': 'Station0'}]}


def model(skeleton, mesh, controller, held, mass=30, extra_components=()):
    """The animated body (child 0 of a boss): animator, boss animation controller (with the
    overlay), ragdoll, the skinned mesh and the bones."""
    comps = [{'$type': 'Animator', 'controller': controller},
             {'$type': 'BossAnimationController', 'anim': {'ref': 'Model'}, 'animHit': {'ref': 'Overlay'}},
             {'$type': 'RagdollView'}] + list(extra_components)
    root = skeleton.ragdoll(skeleton.root(), held, mass)
    skin = {'name': 'Skin', 'components': [{'$type': 'SkinnedMeshRenderer', 'mesh': mesh,
                                            'materials': [res('Materials/Body')],
                                            'bones': skeleton.bone_refs(),
                                            'rootBone': {'ref': 'Model/' + skeleton.path[skeleton.root()]}}]}
    return {'object': {'name': 'Model', 'components': comps, 'children': [skin, root]},
            'bones': skeleton.path[skeleton.root()]}
