#!/usr/bin/env python3
"""Writes the boss templates, their skinned meshes, clips and controllers under content/Bosses.

Each kind of boss is a module under kinds/ with a NAME and a build() returning its template;
shared.py holds what they all carry. Run: python3 tools/bossgen/make_bosses.py. The files it
writes are plain content; change the modules rather than the files.
  --check    compare the committed files with what this would write (exit 1 on a change)
  --out DIR  write into DIR instead of the repository's content folder
"""
import argparse
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import shared  # noqa: E402

CONTENT = os.path.join(HERE, '..', '..', 'content')


def kinds():
    names = sorted(f[:-3] for f in os.listdir(os.path.join(HERE, 'kinds')) if f.endswith('.py') and not f.startswith('_'))
    return [importlib.import_module('kinds.' + n) for n in names]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--check', action='store_true')
    parser.add_argument('--out', default=CONTENT)
    args = parser.parse_args()
    for kind in kinds():
        shared.dump(kind.NAME + '.json', kind.build())
    root = os.path.join(args.out, shared.ROOT)
    if args.check:
        changed = [rel for rel, text in sorted(shared.OUTPUT.items())
                   if not os.path.exists(os.path.join(root, rel)) or open(os.path.join(root, rel)).read() != text]
        on_disk = []
        for folder, _, files in os.walk(root):
            on_disk += [os.path.relpath(os.path.join(folder, f), root) for f in files]
        stale = sorted(set(on_disk) - set(shared.OUTPUT))
        for rel in changed:
            print('make_bosses: Bosses/%s differs from what the generator writes' % rel, file=sys.stderr)
        for rel in stale:
            print('make_bosses: Bosses/%s is not written by the generator' % rel, file=sys.stderr)
        if changed or stale:
            print('make_bosses: rerun python3 tools/bossgen/make_bosses.py', file=sys.stderr)
        return 1 if changed or stale else 0
    for rel, text in shared.OUTPUT.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
