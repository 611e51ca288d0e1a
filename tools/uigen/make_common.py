"""Draws the shared UI sprites into content/Img/UI/: coin, panels, buttons, stars, lock,
close cross, check mark, toggle track and knob, dot, gear and the transition's iris.

Run from anywhere: python3 tools/uigen/make_common.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import Canvas  # noqa: E402
from style import NAVY, CARD, ORANGE, GREEN, RED, GOLD, WHITE, MUTED, shade  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'Img', 'UI')





def save(canvas, name):
    canvas.save(os.path.join(OUT, name + '.png'))


def button(name, colour, width=320, height=96, radius=30):
    """A pill button with a darker lip along its bottom edge."""
    c = Canvas(width, height)
    c.round_rect(0, 4, width, height, radius, shade(colour, 0.7))
    c.round_rect(0, 0, width, height - 6, radius, colour)
    c.round_rect(10, 6, width - 10, height * 0.42, radius * 0.6, shade(colour, 1.12))
    save(c, name)


def panel(name, colour, width, height, radius, border=None):
    c = Canvas(width, height)
    if border:
        c.round_rect(0, 0, width, height, radius, border)
        c.round_rect(3, 3, width - 3, height - 3, radius - 3, colour)
    else:
        c.round_rect(0, 0, width, height, radius, colour)
    save(c, name)


def star_points(cx, cy, outer, inner):
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def star(name, fill, edge):
    c = Canvas(96, 96)
    c.polygon(star_points(48, 51, 46, 20), edge)
    c.polygon(star_points(48, 51, 38, 16), fill)
    save(c, name)


def coin():
    c = Canvas(64, 64)
    c.circle(32, 32, 31, shade(GOLD, 0.72))
    c.circle(32, 30, 29, GOLD)
    c.ring(32, 30, 22, 3, shade(GOLD, 0.8))
    c.round_rect(28, 18, 36, 42, 3, shade(GOLD, 0.8))
    c.circle(24, 20, 5, '#FFFFFF80')
    save(c, 'coin')
    # Numbered icons for labels that write <sprite=N>: the coin is icon 0.
    os.makedirs(os.path.join(OUT, 'Numbered'), exist_ok=True)
    save(c, os.path.join('Numbered', '0'))


def lock():
    c = Canvas(64, 64)
    c.ring(32, 24, 15, 6, MUTED)
    c.round_rect(12, 26, 52, 60, 7, MUTED)
    c.circle(32, 40, 5, CARD)
    c.round_rect(30, 40, 34, 52, 2, CARD)
    save(c, 'lock')


def close():
    c = Canvas(64, 64)
    c.circle(32, 32, 31, CARD)
    c.ring(32, 32, 31, 3, MUTED)
    for sign in (1, -1):
        def inside(x, y, s=sign):
            u = ((x - 32) + s * (y - 32)) / math.sqrt(2)
            v = ((x - 32) - s * (y - 32)) / math.sqrt(2)
            return abs(u) <= 3.2 and abs(v) <= 14
        c.shape(inside, WHITE)
    save(c, 'close')


def check():
    c = Canvas(64, 64)
    c.polygon([(10, 34), (18, 26), (27, 35), (47, 13), (55, 21), (27, 51)], WHITE)
    save(c, 'check')


def toggle():
    for name, colour in (('toggle_on', GREEN), ('toggle_off', '#3A4560')):
        c = Canvas(128, 64)
        c.round_rect(0, 0, 128, 64, 32, colour)
        save(c, name)
    c = Canvas(56, 56)
    c.circle(28, 29, 27, '#00000040')
    c.circle(28, 27, 26, WHITE)
    save(c, 'toggle_knob')


def dot():
    c = Canvas(32, 32)
    c.circle(16, 16, 15, WHITE)
    save(c, 'dot')


def gear():
    c = Canvas(64, 64)

    def inside(x, y):
        dx, dy = x - 32, y - 32
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        teeth = 22 + 6 * (1 if math.cos(8 * a) > 0.2 else 0)
        return 9 <= r <= teeth
    c.shape(inside, WHITE)
    save(c, 'gear')


def iris():
    """Dark all over but for a round hole; stretched with the transition's hole."""
    size = 256
    c = Canvas(size, size)
    r = size / 2

    def inside(x, y):
        return (x - r) ** 2 + (y - r) ** 2 > (r - 1) ** 2
    c.shape(inside, '#0B0F17')
    save(c, 'iris')


def main():
    os.makedirs(OUT, exist_ok=True)
    coin()
    button('btn_orange', ORANGE)
    button('btn_green', GREEN)
    button('btn_red', RED)
    button('btn_gray', '#4A5672')
    panel('btn_round', CARD, 96, 96, 48, border=shade(CARD, 1.25))
    panel('panel', NAVY, 480, 560, 36, border='#3A4766')
    panel('card', CARD, 400, 120, 24)
    panel('pill', '#0E1420CC', 240, 64, 32)
    star('star_on', GOLD, shade(GOLD, 0.7))
    star('star_off', '#5A6888', '#3A4560')
    lock()
    close()
    check()
    toggle()
    dot()
    gear()
    iris()


if __name__ == '__main__':
    main()
