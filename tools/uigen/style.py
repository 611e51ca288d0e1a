"""The screens' one visual language, shared by the sprite generators in this folder: the
palette and the shapes more than one screen draws."""
from png import Canvas

NAVY = '#1C2433E6'  # backdrop panels at 90% alpha
CARD = '#2A3550'
CARD_EDGE = '#3B4A6B'
ORANGE = '#FF8A1F'
ORANGE_DARK = '#C96410'
GREEN = '#3CC46A'
GREEN_DARK = '#2A8C4C'
RED = '#E5484D'
GOLD = '#F5C542'
WHITE = '#FFFFFF'
MUTED = '#AEB7C8'
DARK = '#141A26'


def shade(hex_colour, factor):
    """The colour darkened (factor < 1) or lightened (factor > 1), alpha kept."""
    text = hex_colour.lstrip('#')
    alpha = text[6:8] if len(text) == 8 else 'FF'
    rgb = [int(text[i:i + 2], 16) for i in (0, 2, 4)]
    if factor < 1:
        rgb = [int(c * factor) for c in rgb]
    else:
        rgb = [int(c + (255 - c) * (factor - 1)) for c in rgb]
    return '#' + ''.join('%02X' % c for c in rgb) + alpha


def raised_button(w, h, radius, face, edge):
    """A raised rounded button: a darker lip under the face."""
    c = Canvas(w, h)
    c.round_rect(0, 6, w - 1, h - 1, radius, edge)
    c.round_rect(0, 0, w - 1, h - 9, radius, face)
    return c
