#!/usr/bin/env python3
"""Writes the twenty Christmas rooms' sources (content/LevelsXmas/Sources, compiled by roomc)
and a committed winning script for each (tests/game/scenario/rooms/xmas), from one table.

A room is a layout with its scores: the hero's, its candies' and its foes'. The layouts are
the moves the scripts make, so a room and the script that wins it cannot drift apart.
Run: python3 tools/xmasgen/make_rooms.py.
  --check    compare the committed files with what this would write (exit 1 on a change)
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
SOURCES = os.path.join(ROOT, 'content', 'LevelsXmas', 'Sources')
SCRIPTS = os.path.join(ROOT, 'tests', 'game', 'scenario', 'rooms', 'xmas')

OUTPUT = {}  # path -> text

WIDTH, HEIGHT = 6.4, 10.5
HERO_X, FOE_X = -2.2, 2.2
# How far before a sword foe the hero must have its candies: the foe's sight (3 to either side)
# and the candy's and the hero's reach.
SIGHT = 2.6
PALETTES = ['Slate', 'Moss', 'Sand', 'Amber']

# The scripts' moves: a press at the screen's middle and a drag the way to shoot.
PRESS = [270, 480]
AIM = {'right': [370, 480], 'up': [240, 580], 'down_right': [350, 380], 'up_right': [336, 640]}


def shot(t, aim):
    """Press, drag in two steps, release: one shot, 0.4 s long."""
    x0, y0 = PRESS
    x1, y1 = AIM[aim]
    mid = [(x0 + x1) // 2, (y0 + y1) // 2]
    return [{'t': t, 'press': PRESS}, {'t': round(t + 0.1, 3), 'move': mid},
            {'t': round(t + 0.2, 3), 'move': [x1, y1]}, {'t': round(t + 0.4, 3), 'release': True}]


def foe_piece(kind, name, at, score):
    return {kind: name, 'at': at, 'face': 'left', 'score': score}


def candy_piece(name, at, score):
    return {'candy': name, 'at': at, 'score': score}


def line(room):
    """Candies on the line from the hero to the foes on the floor; one shot across."""
    pieces = [{'floor': 'Floor', 'at': [0, -0.6], 'size': [WIDTH, 1.2]},
              {'hero': 'HeroRig', 'at': [HERO_X, 0.8], 'score': room['hero']}]
    foes = room['foes']
    foe_xs = [FOE_X - (len(foes) - 1 - i) * 1.2 for i in range(len(foes))]
    # A foe too strong for the shot aimed at it cuts the hero down as soon as it sees it: then
    # the candies lie before its sight, so the hero has them before it is seen.
    candies = room.get('candies', [])
    reach = SIGHT if foes[0][1] > room['hero'] else 0.8
    first, last = HERO_X + 0.9, foe_xs[0] - reach
    assert len(candies) < 2 or last > first, 'no room for the candies before the first foe'

    for i, c in enumerate(candies):
        x = first if len(candies) == 1 else first + i * (last - first) / (len(candies) - 1)
        pieces.append(candy_piece('Candy%d' % (i + 1), [round(x, 2), 0.8], c))
    for i, (kind, score) in enumerate(foes):
        pieces.append(foe_piece(kind, 'Enemy%d' % (i + 1), [round(foe_xs[i], 2), 0], score))
    return pieces, shot(0.5, 'right')


def ceiling(room):
    """Candies straight above the hero: up to the ceiling through them, then down at the foe."""
    pieces = [{'floor': 'Floor', 'at': [0, -0.6], 'size': [WIDTH, 1.2]},
              {'hero': 'HeroRig', 'at': [HERO_X, 0.8], 'score': room['hero']}]
    for i, c in enumerate(room.get('candies', [])):
        pieces.append(candy_piece('Candy%d' % (i + 1), [HERO_X, 3 + i * 2], c))
    for i, (kind, score) in enumerate(room['foes']):
        pieces.append(foe_piece(kind, 'Enemy%d' % (i + 1), [FOE_X, 0], score))
    return pieces, shot(0.5, 'up') + shot(2.0, 'down_right')


LAYOUTS = {'line': line, 'ceiling': ceiling}

# Harder step by step: more candies to gather, stronger foes, then throwers and bombs.
ROOMS = [
    {'layout': 'line', 'hero': 5, 'foes': [('sword', 3)]},
    {'layout': 'line', 'hero': 3, 'candies': [4], 'foes': [('sword', 5)]},
    {'layout': 'line', 'hero': 2, 'foes': [('sword', 2), ('sword', 4)]},
    {'layout': 'line', 'hero': 4, 'candies': [2, 3], 'foes': [('sword', 8)]},
    {'layout': 'ceiling', 'hero': 2, 'candies': [5], 'foes': [('sword', 6)]},
    {'layout': 'line', 'hero': 6, 'foes': [('axe', 4)]},
    {'layout': 'line', 'hero': 3, 'candies': [3], 'foes': [('sword', 3), ('sword', 9)]},
    {'layout': 'ceiling', 'hero': 1, 'candies': [4, 6], 'foes': [('sword', 10)]},
    {'layout': 'line', 'hero': 5, 'candies': [5], 'foes': [('axe', 9)]},
    {'layout': 'line', 'hero': 4, 'foes': [('bomb', 3)]},
    {'layout': 'line', 'hero': 2, 'candies': [2, 2, 2], 'foes': [('sword', 8)]},
    {'layout': 'line', 'hero': 7, 'candies': [3], 'foes': [('sword', 7), ('axe', 17)]},
    {'layout': 'ceiling', 'hero': 3, 'candies': [7, 5], 'foes': [('axe', 14)]},
    {'layout': 'line', 'hero': 6, 'candies': [6], 'foes': [('bomb', 12)]},
    {'layout': 'line', 'hero': 5, 'foes': [('sword', 5), ('sword', 10), ('sword', 20)]},
    {'layout': 'ceiling', 'hero': 4, 'candies': [8, 8], 'foes': [('bomb', 20)]},
    {'layout': 'line', 'hero': 9, 'candies': [4, 4], 'foes': [('axe', 9), ('sword', 26)]},
    {'layout': 'line', 'hero': 10, 'candies': [5, 5], 'foes': [('bomb', 10), ('sword', 30)]},
    {'layout': 'ceiling', 'hero': 5, 'candies': [12, 13], 'foes': [('sword', 30)]},
    {'layout': 'line', 'hero': 12, 'candies': [6, 6], 'foes': [('sword', 12), ('axe', 36), ('sword', 72)]},
]


# Other ways through a few rooms: waiting under the bombs costs hit points (fewer stars), and
# going for a foe without its candy is fatal.
EXTRA_SCRIPTS = {
    'LevelXmas10Bombed2.jsonl': shot(2.6, 'right'),
    'LevelXmas10Bombed1.jsonl': shot(4.0, 'right'),
    'LevelXmas2Weaker.jsonl': shot(0.5, 'up') + shot(2.0, 'down_right'),
}


def room_source(n, room):
    pieces, script = LAYOUTS[room['layout']](room)
    source = {'name': 'Level %d' % n, 'palette': PALETTES[(n - 1) % len(PALETTES)],
              'frame': {'width': WIDTH, 'height': HEIGHT},
              'camera': {'min': -1, 'bottom': 4.1, 'top': 4.5}, 'pieces': pieces}
    text = '{\n' + ',\n'.join(' %s: %s' % (json.dumps(k), json.dumps(v)) for k, v in source.items()
                              if k != 'pieces')
    text += ',\n "pieces": [\n' + ',\n'.join('  ' + json.dumps(p) for p in pieces) + '\n ]\n}\n'
    OUTPUT[os.path.join(SOURCES, 'Level %d.room' % n)] = text
    OUTPUT[os.path.join(SCRIPTS, 'LevelXmas%d.jsonl' % n)] = ''.join(json.dumps(s) + '\n' for s in script)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--check', action='store_true')
    args = parser.parse_args()
    for n, room in enumerate(ROOMS, 1):
        room_source(n, room)
    for name, steps in EXTRA_SCRIPTS.items():
        OUTPUT[os.path.join(SCRIPTS, name)] = ''.join(json.dumps(st) + '\n' for st in steps)
    if args.check:
        changed = [p for p, text in sorted(OUTPUT.items())
                   if not os.path.exists(p) or open(p).read() != text]
        for p in changed:
            print('make_rooms: %s differs from what the generator writes' % os.path.relpath(p, ROOT),
                  file=sys.stderr)
        if changed:
            print('make_rooms: rerun python3 tools/xmasgen/make_rooms.py', file=sys.stderr)
        return 1 if changed else 0
    for p, text in OUTPUT.items():
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, 'w') as f:
            f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
