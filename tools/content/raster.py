"""Tiny software rasteriser for flat, anti-aliased content sprites.

Shapes are signed distance functions in pixels (negative inside, y grows
downwards). Each fill only visits the pixels of the shape's bounding box, so
drawing dozens of key caps stays quick in plain Python. The canvas keeps
premultiplied floats and writes straight-alpha RGBA PNGs.
"""
import math
import os
import struct
import zlib


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def smoothstep(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


# --- colours ---------------------------------------------------------------

def hex_color(s, a=1.0):
    s = s.lstrip("#")
    alpha = int(s[6:8], 16) / 255 if len(s) == 8 else 1.0
    return (int(s[0:2], 16) / 255, int(s[2:4], 16) / 255, int(s[4:6], 16) / 255, alpha * a)


def to_hex(c):
    return "#" + "".join(f"{int(round(clamp01(v) * 255)):02x}" for v in c[:4])


def mix(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def shade(c, k):
    """k < 0 darkens towards black, k > 0 lightens towards white."""
    target = (0.0, 0.0, 0.0, c[3]) if k < 0 else (1.0, 1.0, 1.0, c[3])
    return mix(c, target, abs(k))


def with_alpha(c, a):
    return (c[0], c[1], c[2], c[3] * a)


# --- signed distances ------------------------------------------------------

def sd_box(px, py, cx, cy, hw, hh, r=0.0, angle=0.0):
    """Rounded rectangle centred at (cx, cy), half size (hw, hh), turned by
    `angle` radians (rotation keeps the field a true distance)."""
    dx, dy = px - cx, py - cy
    if angle:
        ca, sa = math.cos(angle), math.sin(angle)
        dx, dy = dx * ca + dy * sa, -dx * sa + dy * ca
    r = min(r, hw, hh)
    qx = abs(dx) - (hw - r)
    qy = abs(dy) - (hh - r)
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def sd_circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def sd_segment(px, py, ax, ay, bx, by, r):
    """Capsule around the segment a-b."""
    vx, vy = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    t = clamp01((wx * vx + wy * vy) / max(vx * vx + vy * vy, 1e-9))
    return math.hypot(wx - vx * t, wy - vy * t) - r


def sd_polygon(px, py, pts):
    """Exact distance to a simple polygon (list of (x, y))."""
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        d = min(d, sd_segment(px, py, ax, ay, bx, by, 0.0))
        if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
            inside = not inside
    return -d if inside else d


def star_points(cx, cy, outer, inner, points=5, rotation=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = rotation + i * math.pi / points
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def sd_union(*fields):
    return lambda x, y: min(f(x, y) for f in fields)


def sd_subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def sd_intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


# --- canvas ----------------------------------------------------------------

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def fill(self, sdf, color, bbox=None, soft=0.0, clip=None):
        """Source-over of `color` (an RGBA tuple or a function (x, y) ->
        RGBA) inside `sdf`. `soft` widens the edge into a blur (shadows);
        `clip` is a second field the fill is confined to."""
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.w, self.h)
        pad = int(soft) + 2
        x0, y0 = max(0, int(x0) - pad), max(0, int(y0) - pad)
        x1, y1 = min(self.w, int(math.ceil(x1)) + pad), min(self.h, int(math.ceil(y1)) + pad)
        solid = not callable(color)
        for y in range(y0, y1):
            fy = y + 0.5
            row = y * self.w
            for x in range(x0, x1):
                fx = x + 0.5
                d = sdf(fx, fy)
                if soft > 0:
                    cov = 1.0 - smoothstep(-soft, soft, d)
                else:
                    cov = clamp01(0.5 - d)
                if cov <= 0.0:
                    continue
                if clip is not None:
                    cov *= clamp01(0.5 - clip(fx, fy))
                    if cov <= 0.0:
                        continue
                c = color if solid else color(fx, fy)
                a = c[3] * cov
                p = self.px[row + x]
                k = 1.0 - a
                p[0] = c[0] * a + p[0] * k
                p[1] = c[1] * a + p[1] * k
                p[2] = c[2] * a + p[2] * k
                p[3] = a + p[3] * k

    def save_png(self, path):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if a > 1e-6:
                    r, g, b = r / a, g / a, b / a
                else:
                    r = g = b = 0.0
                raw += bytes(int(round(clamp01(v) * 255)) for v in (r, g, b, a))
        write_png(path, self.w, self.h, bytes(raw))


def write_png(path, w, h, rgba_rows):
    """`rgba_rows`: filter-prefixed scanlines of 8-bit RGBA."""
    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rgba_rows, 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)
