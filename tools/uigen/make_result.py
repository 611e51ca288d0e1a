"""Draws the result screen's and the streak banners' sprites into content/Img/Result/: the
result panel, the skin-progress and star bars, the count-down ring, the video badge, the
multiplier strip's segment and pointer, the skin placeholder and the streak ribbon.
Shared sprites (coin, buttons, stars) come from make_common.py.

Sprites are drawn at twice their size in canvas units, so they stay sharp on 1080-wide
screens. Run from anywhere: python3 tools/uigen/make_result.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import Canvas, in_round_rect  # noqa: E402
from style import CARD, ORANGE, GREEN, RED, WHITE, MUTED  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'Img',
                   'Result')

EDGE = '#3A4766'

S = 2  # pixels per canvas unit


def save(canvas, name):
    canvas.save(os.path.join(OUT, name + '.png'))


def panel(s=1):
    """The big rounded backdrop card every result panel sits on (440 × 660 units).

    Drawn at one pixel per unit: it is large and its edges are soft anyway."""
    w, h = 440 * s, 660 * s
    c = Canvas(w, h)
    c.shape(lambda x, y: in_round_rect(x, y, 0, 0, w, h, 40 * s), EDGE, samples=2)
    c.shape(lambda x, y: in_round_rect(x, y, 3 * s, 3 * s, w - 3 * s, h - 3 * s, 37 * s), '#1C2433F2',
            samples=2)
    # A lighter header band behind the title.
    c.shape(lambda x, y: in_round_rect(x, y, 3 * s, 3 * s, w - 3 * s, 120 * s, 37 * s) and y < 110 * s,
            '#2A3550', samples=2)
    save(c, 'panel')




def bar():
    """Track and fill of a progress bar (300 × 36 units); the fill is white, tinted in use."""
    w, h = 300 * S, 36 * S
    track = Canvas(w, h)
    track.round_rect(0, 0, w, h, h / 2, '#0E1420')
    track.round_rect(2 * S, 2 * S, w - 2 * S, h - 2 * S, h / 2 - 2 * S, '#151C2A')
    save(track, 'bar_bg')
    fill = Canvas(w, h)
    fill.round_rect(3 * S, 3 * S, w - 3 * S, h - 3 * S, h / 2 - 3 * S, WHITE)
    fill.round_rect(8 * S, 6 * S, w - 8 * S, h * 0.42, 6 * S, '#FFFFFF')
    save(fill, 'bar_fill')


def clock_ring():
    """The count-down's dial (200 × 200 units): a red ring with twelve ticks."""
    size = 200 * S
    r = size / 2
    c = Canvas(size, size)
    c.circle(r, r, r - 1, '#1C2433')
    c.ring(r, r, r - 1, 14 * S, RED)
    for i in range(12):
        a = i * math.pi / 6
        tx, ty = r + math.cos(a) * (r - 30 * S), r + math.sin(a) * (r - 30 * S)
        c.circle(tx, ty, 4 * S, MUTED)
    save(c, 'clock_ring')


def video_badge():
    """A small video-camera icon for buttons that play a rewarded video (48 × 48 units)."""
    size = 48 * S
    c = Canvas(size, size)
    c.round_rect(2 * S, 12 * S, 32 * S, 38 * S, 6 * S, WHITE)
    c.polygon([(32 * S, 22 * S), (46 * S, 13 * S), (46 * S, 37 * S), (32 * S, 28 * S)], WHITE)
    c.polygon([(13 * S, 18 * S), (23 * S, 25 * S), (13 * S, 32 * S)], GREEN)
    save(c, 'video')


def strip():
    """One segment of the multiplier strip (80 × 56 units), white, tinted per segment, and the
    strip's dark frame (420 × 72 units)."""
    w, h = 80 * S, 56 * S
    c = Canvas(w, h)
    c.round_rect(2 * S, 0, w - 2 * S, h, 14 * S, WHITE)
    c.round_rect(8 * S, 5 * S, w - 8 * S, h * 0.4, 8 * S, '#FFFFFF')
    save(c, 'strip_segment')
    frame = Canvas(420 * S, 72 * S)
    frame.round_rect(0, 0, 420 * S, 72 * S, 24 * S, '#0E1420')
    save(frame, 'strip_frame')


def pointer():
    """The strip's pointer: a white downward triangle with a dark edge (36 × 30 units)."""
    w, h = 36 * S, 30 * S
    c = Canvas(w, h)
    c.polygon([(0, 0), (w, 0), (w / 2, h)], '#1C2433')
    c.polygon([(4 * S, 2 * S), (w - 4 * S, 2 * S), (w / 2, h - 5 * S)], WHITE)
    save(c, 'pointer')


def skin_placeholder():
    """Stands in for a skin icon that is not drawn yet: a muted head and shoulders."""
    size = 150 * S
    c = Canvas(size, size)
    c.round_rect(0, 0, size, size, 28 * S, CARD)
    c.circle(size / 2, 58 * S, 28 * S, '#4A5672')
    c.shape(lambda x, y: (x - size / 2) ** 2 / (52 * S) ** 2 + (y - 150 * S) ** 2 / (58 * S) ** 2
            <= 1, '#4A5672', samples=2)
    save(c, 'skin_unknown')


def ribbon():
    """The streak banner's ribbon (520 × 110 units): navy with an orange edge and notched
    ends."""
    w, h = 520 * S, 110 * S
    c = Canvas(w, h)
    notch = 36 * S

    def shape(inset):
        return [(inset, inset), (w - inset, inset), (w - notch, h / 2),
                (w - inset, h - inset), (inset, h - inset), (notch, h / 2)]

    c.polygon(shape(0), ORANGE)
    c.polygon([(x + (5 * S if x < w / 2 else -5 * S), y) for x, y in shape(5 * S)], '#1C2433F0')
    save(c, 'ribbon')


def spark_ray():
    """The soft light rays behind the win title (400 × 200 units)."""
    w, h = 400 * S, 200 * S
    c = Canvas(w, h)
    cx, cy = w / 2, h * 0.9
    for i in range(9):
        a = math.pi + (i + 0.5) * math.pi / 9
        spread = 0.07

        def inside(x, y, a=a):
            ang = math.atan2(y - cy, x - cx)
            d = abs((ang - a + math.pi) % (2 * math.pi) - math.pi)
            return d < spread and (x - cx) ** 2 + (y - cy) ** 2 < (h * 0.95) ** 2

        c.shape(inside, '#F5C54240', samples=1)
    save(c, 'rays')


def main():
    os.makedirs(OUT, exist_ok=True)
    panel()
    bar()
    clock_ring()
    video_badge()
    strip()
    pointer()
    skin_placeholder()
    ribbon()
    spark_ray()


if __name__ == '__main__':
    main()
