"""Draws the tutorial lesson's sprites into content/Img/Tutorial/: the hand pointer, the
highlight arrow over a foe and the mini screen's frame.

Run from anywhere: python3 tools/uigen/make_tutorial.py. Drawn at twice their size on the
540x960 reference canvas.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import Canvas  # noqa: E402
from style import CARD_EDGE, GOLD, WHITE, DARK, shade  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'Img', 'Tutorial')

SKIN = '#F2C9A0'


def hand():
    """A fingertip pointing up out of a closed hand, with a ring where it touches."""
    c = Canvas(180, 180)
    c.ring(72, 30, 26, 6, WHITE + 'B0')
    c.round_rect(60, 28, 86, 110, 13, shade(SKIN, 0.7))
    c.round_rect(63, 31, 83, 108, 10, SKIN)
    c.round_rect(46, 86, 140, 170, 26, shade(SKIN, 0.7))
    c.round_rect(50, 90, 136, 166, 22, SKIN)
    for x in (88, 108):
        c.round_rect(x, 80, x + 22, 112, 10, shade(SKIN, 0.85))
    return c


def mark():
    """A gold arrow pointing down at what to strike."""
    c = Canvas(128, 160)
    c.round_rect(44, 6, 84, 90, 10, shade(GOLD, 0.7))
    c.round_rect(48, 10, 80, 88, 8, GOLD)
    c.polygon([(12, 80), (116, 80), (64, 152)], shade(GOLD, 0.7))
    c.polygon([(22, 86), (106, 86), (64, 142)], GOLD)
    return c


def frame():
    """The mini screen's frame: a light edge round a dark picture well."""
    c = Canvas(320, 320)
    c.round_rect(0, 0, 319, 319, 28, CARD_EDGE)
    c.round_rect(8, 8, 311, 311, 22, WHITE)
    c.round_rect(16, 16, 303, 303, 16, DARK)
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw in (('hand', hand), ('mark', mark), ('mini_frame', frame)):
        draw().save(os.path.join(OUT, name + '.png'))


if __name__ == '__main__':
    main()
