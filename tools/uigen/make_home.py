"""Draws the home screen's and the HUD's sprites into content/Img/Home/.

Run from anywhere: python3 tools/uigen/make_home.py. Sprites are drawn at twice the size they
take on the 540x960 reference canvas, so they stay sharp on 1080-wide screens.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import Canvas  # noqa: E402
from style import NAVY, CARD, CARD_EDGE, ORANGE, ORANGE_DARK, GREEN, RED, GOLD, WHITE, MUTED, DARK, raised_button  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'Img', 'Home')

GREY = '#5A6478'


def rotated(points, cx, cy, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)
            for x, y in points]


def bar(cx, cy, length, width, degrees):
    """A rectangle centred on (cx, cy), turned by degrees."""
    h, w = length / 2, width / 2
    return rotated([(cx - h, cy - w), (cx + h, cy - w), (cx + h, cy + w), (cx - h, cy + w)],
                   cx, cy, degrees)


def save(canvas, name):
    canvas.save(os.path.join(OUT, name + '.png'))




def enemy_face(c, cx, cy, r, skin, eyes):
    """A round head with a jaw and two eye holes."""
    c.circle(cx, cy - r * 0.12, r * 0.62, skin)
    c.round_rect(cx - r * 0.36, cy + r * 0.2, cx + r * 0.36, cy + r * 0.62, r * 0.12, skin)
    c.circle(cx - r * 0.24, cy - r * 0.1, r * 0.15, eyes)
    c.circle(cx + r * 0.24, cy - r * 0.1, r * 0.15, eyes)
    for i in (-1, 0, 1):
        c.round_rect(cx + i * r * 0.16 - r * 0.04, cy + r * 0.36, cx + i * r * 0.16 + r * 0.04,
                     cy + r * 0.6, r * 0.03, eyes)


def enemy_icon(name, disc, ring, skin, eyes, hat=False, crossed=False):
    s = 112
    c = Canvas(s, s)
    m = s / 2
    c.circle(m, m, m - 2, ring)
    c.circle(m, m, m - 9, disc)
    enemy_face(c, m, m + 6, m - 12, skin, eyes)
    if hat:
        c.polygon([(m - 34, m - 26), (m + 30, m - 30), (m + 14, m - 54), (m - 8, m - 56)], RED)
        c.round_rect(m - 38, m - 32, m + 34, m - 20, 6, WHITE)
        c.circle(m + 20, m - 52, 8, WHITE)
    if crossed:
        c.polygon(bar(m, m, s * 0.92, 12, 45), RED)
        c.polygon(bar(m, m, s * 0.92, 12, -45), RED)
    save(c, name)


def dot():
    c = Canvas(56, 56)
    c.circle(28, 28, 26, WHITE)
    save(c, 'dot')


def block_icon(name, kind):
    s = 128
    c = Canvas(s, s)
    m = s / 2
    c.circle(m, m, m - 2, GOLD)
    c.circle(m, m, m - 10, CARD)
    if kind == 'boss':
        # A crowned skull: the tenth room of a block is the boss.
        c.polygon([(m - 34, m - 10), (m - 34, m - 40), (m - 18, m - 24), (m, m - 46),
                   (m + 18, m - 24), (m + 34, m - 40), (m + 34, m - 10)], GOLD)
        enemy_face(c, m, m + 16, 40, WHITE, CARD)
    else:
        # A chest: the block that follows the boss.
        c.round_rect(m - 38, m - 30, m + 38, m - 2, 10, ORANGE)
        c.round_rect(m - 38, m - 4, m + 38, m + 34, 6, ORANGE_DARK)
        c.round_rect(m - 40, m - 6, m + 40, m + 2, 2, GOLD)
        c.round_rect(m - 8, m - 12, m + 8, m + 10, 3, GOLD)
        c.circle(m, m + 2, 3, DARK)
    save(c, name)


def badge(name, face, mark=None):
    s = 56
    c = Canvas(s, s)
    m = s / 2
    c.circle(m, m, m - 1, WHITE)
    c.circle(m, m, m - 5, face)
    if mark == 'play':
        c.polygon([(m - 8, m - 12), (m + 13, m), (m - 8, m + 12)], WHITE)
    save(c, name)


def hint_arrow():
    c = Canvas(96, 64)
    c.polygon([(4, 22), (52, 22), (52, 4), (92, 32), (52, 60), (52, 42), (4, 42)], ORANGE)
    save(c, 'hint_arrow')


def arc_arrow(c, cx, cy, r, width, colour, start, end):
    """An open ring from start to end degrees (clockwise on screen) with a head at the end."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if not r - width <= d <= r:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return (a - start) % 360 <= (end - start) % 360
    c.shape(inside, colour, cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1)
    a = math.radians(end)
    mid = r - width / 2
    tx, ty = cx + mid * math.cos(a), cy + mid * math.sin(a)
    nx, ny = math.cos(a), math.sin(a)      # outwards
    fx, fy = -math.sin(a), math.cos(a)     # along the turn
    h = width * 1.6
    c.polygon([(tx + nx * h, ty + ny * h), (tx - nx * h, ty - ny * h),
               (tx + fx * h * 1.4, ty + fy * h * 1.4)], colour)


def icon_button(name, draw):
    """A round card button with a white symbol, 96 units on the reference canvas."""
    s = 192
    c = Canvas(s, s)
    m = s / 2
    c.circle(m, m + 4, m - 2, CARD_EDGE)
    c.circle(m, m - 2, m - 6, CARD)
    draw(c, m, m - 2)
    save(c, name)


def draw_reset(c, x, y):
    arc_arrow(c, x, y, 50, 16, WHITE, 300, 220)


def draw_back(c, x, y):
    c.polygon([(x - 44, y), (x - 6, y - 36), (x - 6, y - 14), (x + 42, y - 14), (x + 42, y + 14),
               (x - 6, y + 14), (x - 6, y + 36)], WHITE)


def draw_gear(c, x, y):
    for k in range(8):
        c.polygon(bar(x, y, 104, 22, k * 22.5 * 2), WHITE)
    c.circle(x, y, 40, WHITE)
    c.circle(x, y, 18, CARD)


def draw_bag(c, x, y):
    c.ring(x, y - 22, 24, 8, WHITE)
    c.shape(lambda px, py: py >= y - 20, CARD, x - 40, y - 24, x + 40, y - 16)
    c.round_rect(x - 42, y - 22, x + 42, y + 44, 12, WHITE)
    c.circle(x, y + 8, 11, GOLD)


def draw_swords(c, x, y):
    for sign in (1, -1):
        # Tip at the top, pommel at the bottom; the two cross at the centre.
        dx, dy = -sign * math.sqrt(0.5), math.sqrt(0.5)
        along = math.degrees(math.atan2(dy, dx))
        c.polygon(bar(x - dx * 23, y - dy * 23, 86, 12, along), WHITE)
        c.polygon(bar(x + dx * 24, y + dy * 24, 36, 10, along + 90), GOLD)
        c.polygon(bar(x + dx * 38, y + dy * 38, 24, 9, along), GOLD)
        c.circle(x + dx * 52, y + dy * 52, 7, GOLD)


def draw_tree(c, x, y):
    c.polygon([(x, y - 50), (x + 28, y - 12), (x - 28, y - 12)], GREEN)
    c.polygon([(x, y - 30), (x + 40, y + 22), (x - 40, y + 22)], GREEN)
    c.round_rect(x - 8, y + 20, x + 8, y + 42, 3, ORANGE_DARK)
    c.circle(x, y - 52, 8, GOLD)
    c.circle(x - 14, y + 4, 5, RED)
    c.circle(x + 16, y + 12, 5, GOLD)


def draw_eye(c, x, y):
    def lens(px, py):
        r = 60
        return (math.hypot(px - x, py - (y + 36)) <= r and math.hypot(px - x, py - (y - 36)) <= r)
    c.shape(lens, WHITE, x - 60, y - 30, x + 60, y + 30)
    c.circle(x, y, 20, CARD)
    c.circle(x, y, 9, WHITE)


def draw_home(c, x, y):
    c.polygon([(x, y - 46), (x + 48, y - 4), (x - 48, y - 4)], WHITE)
    c.round_rect(x - 32, y - 10, x + 32, y + 42, 4, WHITE)
    c.round_rect(x - 10, y + 12, x + 10, y + 42, 3, CARD)


def panel(name, w, h, radius, colour):
    c = Canvas(w, h)
    c.round_rect(0, 0, w - 1, h - 1, radius, colour)
    save(c, name)


def main():
    os.makedirs(OUT, exist_ok=True)
    enemy_icon('enemy_alive', RED, WHITE, WHITE, RED)
    enemy_icon('enemy_defeat', GREY, MUTED, MUTED, GREY, crossed=True)
    enemy_icon('xmas_enemy', GREEN, WHITE, WHITE, GREEN, hat=True)
    enemy_icon('xmas_defeat', GREY, MUTED, MUTED, GREY, hat=True, crossed=True)
    dot()
    block_icon('block_boss', 'boss')
    block_icon('block_chest', 'chest')
    badge('badge_count', RED)
    badge('badge_ads', GREEN, 'play')
    badge('badge_new', RED)
    hint_arrow()
    icon_button('btn_reset', draw_reset)
    icon_button('btn_back', draw_back)
    icon_button('btn_setting', draw_gear)
    icon_button('btn_shop', draw_bag)
    icon_button('btn_pvp', draw_swords)
    icon_button('btn_xmas', draw_tree)
    icon_button('btn_stealth', draw_eye)
    icon_button('btn_main', draw_home)
    save(raised_button(640, 232, 56, ORANGE, ORANGE_DARK), 'btn_play')
    save(raised_button(160, 96, 24, GREEN, '#2A8F4D'), 'btn_go')
    panel('panel_progress', 1000, 200, 48, NAVY)
    panel('panel_count', 360, 360, 180, NAVY)
    panel('panel_debug', 1000, 136, 28, NAVY)
    panel('field', 560, 96, 20, CARD)
    panel('caption', 272, 72, 36, NAVY)


if __name__ == '__main__':
    main()
