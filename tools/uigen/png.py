"""A tiny RGBA canvas that writes PNG files, on the standard library only.

The UI sprite generators in this folder draw with it; their PNGs are committed under
content/Img/, so a build never needs Python.
"""
import math
import struct
import zlib


def hex_rgba(text):
    """'#RRGGBB' or '#RRGGBBAA' to an (r, g, b, a) tuple of 0..255."""
    text = text.lstrip('#')
    if len(text) == 6:
        text += 'FF'
    return tuple(int(text[i:i + 2], 16) for i in range(0, 8, 2))


def in_round_rect(x, y, x0, y0, x1, y1, radius):
    """Whether (x, y) lies in the rectangle x0..x1, y0..y1 with corners rounded by radius."""
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    cx = min(max(x, x0 + radius), x1 - radius)
    cy = min(max(y, y0 + radius), y1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


class Canvas:
    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.px = [list(fill) for _ in range(width * height)]

    def blend(self, x, y, rgba, coverage=1.0):
        """Paints one pixel over what is there; coverage 0..1 anti-aliases edges."""
        if not (0 <= x < self.width and 0 <= y < self.height) or coverage <= 0:
            return
        if isinstance(rgba, str):
            rgba = hex_rgba(rgba)
        a = rgba[3] / 255.0 * min(coverage, 1.0)
        d = self.px[y * self.width + x]
        da = d[3] / 255.0
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        for i in range(3):
            d[i] = int(round((rgba[i] * a + d[i] * da * (1 - a)) / oa))
        d[3] = int(round(oa * 255))

    def shape(self, inside, rgba, x0=0, y0=0, x1=None, y1=None, samples=4):
        """Fills where inside(fx, fy) holds, sampling each pixel samples² times."""
        x1 = self.width if x1 is None else x1
        y1 = self.height if y1 is None else y1
        step = 1.0 / samples
        for y in range(max(0, int(y0)), min(self.height, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.width, int(math.ceil(x1)))):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                if hits:
                    self.blend(x, y, rgba, hits / (samples * samples))

    def circle(self, cx, cy, r, rgba):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, rgba,
                   cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1)

    def ring(self, cx, cy, r, width, rgba):
        inner = max(0.0, r - width)
        self.shape(lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, rgba,
                   cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1)

    def round_rect(self, x0, y0, x1, y1, radius, rgba):
        self.shape(lambda x, y: in_round_rect(x, y, x0, y0, x1, y1, radius), rgba,
                   x0 - 1, y0 - 1, x1 + 1, y1 + 1)

    def polygon(self, points, rgba):
        """Even-odd fill of a closed polygon given as [(x, y), ...]."""
        def inside(x, y):
            hit = False
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hit = not hit
            return hit
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape(inside, rgba, min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1)

    def save(self, path):
        """Writes the canvas as an 8-bit RGBA PNG; row 0 is the top of the picture."""
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            for x in range(self.width):
                raw.extend(self.px[y * self.width + x])

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, 'wb') as f:
            f.write(b'\x89PNG\r\n\x1a\n')
            f.write(chunk(b'IHDR', header))
            f.write(chunk(b'IDAT', zlib.compress(bytes(raw), 9)))
            f.write(chunk(b'IEND', b''))
