"""Writes the duel's scenario scripts under tests/game/scenario/pvp/ by playing the duel.

Win.jsonl opens the duel, wins it and collects the prize; Lose.jsonl opens it, lets the hero
stand still until it is beaten, and collects the consolation.

The hero's presses are planned against the built game: `vantor sim` is deterministic, so
each shot is chosen by replaying the script so far and trying a few candidates (which bot
to aim at, the hero's facing, a short wait), keeping the one that hurts the bots most and
the hero least by the time it lands. The fighters' positions come from probes on a copy of
the shipped duel room in a scratch content folder; the script itself runs on the shipped
room. Rerun after a change to the duel's play (bots, the hero's moves, the room):

    python3 tools/duelplan/plan_duel.py --vantor build/app/vantor
"""
import argparse
import itertools
import json
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
OUT = os.path.join(ROOT, 'tests', 'game', 'scenario', 'pvp')
ROOM = os.path.join(ROOT, 'content', 'Levels', 'Level Pvp.json')
FIGHTERS = ['HeroRig', 'Bot1', 'Bot2']
# The save the scenario test starts from (tests/game/scenario/PvpDuelTest.cpp).
SAVE = ['--set-int', 'QN_LEVEL=10', '--set-int', 'QN_PLAY_LEVEL=9', '--set-int', 'TUT_ROOM_1=1',
        '--clock', '2026-03-10T12:00:00']
OPEN = [{"t": 1.0, "click": "Canvas/HomeScreen/btnPvp"},
        {"t": 3.0, "click": "Canvas/FindPvpScreen/contentFind/btnFind"}]
INTRO = 4.0  # the level director's opening before the start event
COLLECT = 0.3  # after the result screen shows, before the rating popup may cover it
AIM = 200  # pixels the finger drags
CLICK_SHIFT = 30  # the hero aims from 30 pixels behind the press, along its facing


class Duel:
    def __init__(self, vantor, seed, probes):
        self.vantor, self.seed, self.probes = vantor, seed, probes

    def run(self, steps, seconds):
        with tempfile.NamedTemporaryFile('w', suffix='.jsonl', delete=False) as f:
            for s in steps:
                f.write(json.dumps(s) + '\n')
        try:
            out = subprocess.run([self.vantor, 'sim', '--skip-boot', '--content', self.probes] + SAVE +
                                 ['--seed', str(self.seed), '--script', f.name, '--seconds',
                                  str(seconds), '--trace', '-'], capture_output=True, text=True)
        finally:
            os.unlink(f.name)
        if out.returncode != 0:
            sys.exit('plan_duel: the sim failed: ' + out.stderr.strip())
        return [json.loads(line) for line in out.stdout.splitlines() if line.startswith('{')]


def probed_room(folder):
    room = json.load(open(ROOM))
    for name in FIGHTERS:
        room['children'].append({"name": "Probe" + name, "components": [
            {"$type": "TestPositionTrace", "target": {"ref": name + "/Player"}, "interval": 0.05}]})
    os.makedirs(os.path.join(folder, 'Levels'), exist_ok=True)
    with open(os.path.join(folder, 'Levels', 'Level Pvp.json'), 'w') as f:
        json.dump(room, f)


def state(evs, t):
    """Fighters' last probed positions (in FIGHTERS order), hit points, the dead, win, loss."""
    frames = {}
    for e in evs:
        if e['ev'] == 'probe' and e['t'] <= t:
            frames.setdefault(e['frame'], []).append(e['pos'])
    last = frames[max(frames)] if frames else None
    hp = {n: 3 for n in FIGHTERS}
    dead, win, lose = set(), False, False
    for e in evs:
        if e['t'] > t:
            continue
        if e['ev'] == 'bot' and e['what'] in ('hit', 'die'):
            hp[e['name']] = e['hp']
            if e['what'] == 'die':
                dead.add(e['name'])
        if e['ev'] == 'hero':
            if e['what'] == 'hit':
                hp['HeroRig'] = e['hp']
            win = win or e['what'] == 'win'
            lose = lose or e['what'] == 'die'
    return last, hp, dead, win, lose


def shot(t, d, facing):
    vx, vy = AIM * d[0] - CLICK_SHIFT * facing, AIM * d[1]
    px, py = 270 - vx / 2, 480 - vy / 2
    return [{"t": round(t, 3), "press": [round(px), round(py)]},
            {"t": round(t + 0.05, 3), "move": [round(px + vx / 2), round(py + vy / 2)]},
            {"t": round(t + 0.1, 3), "move": [round(px + vx), round(py + vy)]},
            {"t": round(t + 0.2, 3), "release": True}]


def score(evs, t):
    _, hp, _, win, lose = state(evs, t)
    bots = sum(hp[n] for n in FIGHTERS[1:])
    return 1000 * win - 1000 * lose - 10 * bots - 12 * (3 - hp['HeroRig'])


def landing(evs, after):
    return next((e['t'] for e in evs
                 if e['ev'] == 'hero' and e['what'] == 'land' and e['t'] > after), None)


def plan(duel, shots):
    evs = duel.run(OPEN, 12)
    game = next(e['t'] for e in evs if e['ev'] == 'screen' and e['code'] == 'GAME')
    t = game + INTRO + 0.05
    steps = []
    for _ in range(shots):
        evs = duel.run(OPEN + steps, t + 0.01)
        last, _, dead, win, lose = state(evs, t)
        if win or lose:
            break
        hero = last[0]
        best = None
        for i, facing, wait in itertools.product(range(1, len(FIGHTERS)), (1, -1), (0, 0.25, 0.5)):
            if FIGHTERS[i] in dead:
                continue
            dx, dy = last[i][0] - hero[0], last[i][1] - hero[1]
            length = math.hypot(dx, dy) or 1
            candidate = shot(t + wait, (dx / length, dy / length), facing)
            tried = duel.run(OPEN + steps + candidate, t + wait + 3.5)
            land = landing(tried, t + wait + 0.2) or t + wait + 2.5
            s = score(tried, min(land + 1.0, t + wait + 3.5))
            if best is None or s > best[0]:
                best = (s, candidate, land)
        steps += best[1]
        t = best[2] + 0.1
    _, _, _, win, _ = state(duel.run(OPEN + steps, t + 3), t + 3)
    return steps, win


def with_collect(duel, steps, code, panel):
    """The steps, then a click on `panel`'s collect button once screen `code` shows."""
    evs = duel.run(steps, 40)
    shown = next((e['t'] for e in evs if e['ev'] == 'screen' and e['code'] == code), None)
    if shown is None:
        sys.exit('plan_duel: the screen %s never showed' % code)
    return steps + [{"t": round(shown + COLLECT, 3),
                     "click": "Canvas/ResultScreen/%s/Card/btnCollect" % panel}]


def write(name, steps):
    with open(os.path.join(OUT, name), 'w') as f:
        for s in steps:
            f.write(json.dumps(s) + '\n')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--vantor', default=os.path.join(ROOT, 'build', 'app', 'vantor'))
    parser.add_argument('--seed', type=int, default=1)
    parser.add_argument('--shots', type=int, default=24)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        probed_room(folder)
        duel = Duel(args.vantor, args.seed, folder)
        steps, win = plan(duel, args.shots)
        if not win:
            return 'plan_duel: no winning script found for seed %d' % args.seed
        write('Win.jsonl', with_collect(duel, OPEN + steps, 'WIN', 'winPvpObj'))
        write('Lose.jsonl', with_collect(duel, OPEN, 'LOSE', 'failPvpObj'))
    print('plan_duel: a win in %d shots and a loss written to %s' %
          (len(steps) // 4, os.path.relpath(OUT, ROOT)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
