"""Shop images of the keyboard skins: sprites/skins/Keyboard_<Skin>.png.

A compact 60 % keyboard, turned a little for life, with a visible front
side and two-tone caps (side and top face) in the flat low-poly look of
the 3D model. Letter keys carry the main colour, modifiers the secondary
colour, each with a small legend in the skin's text colour.
"""
import math
import os

from raster import Canvas, hex_color, sd_box, sd_segment, sd_polygon, shade, with_alpha
from skin_palette import SKINS

SIZE = 256
UNIT = 14.0          # key pitch in pixels
GAP = 1.6            # space between neighbouring caps
TILT = math.radians(-9)
BODY_DEPTH = 9.0     # visible front side of the body
CAP_DEPTH = 2.6      # visible side of each cap

# Rows of (width in key units, kind, legend). Every row spans 15 units.
M, S = "main", "sub"
ROWS = [
    [(1, S, "esc")] + [(1, M, "dot")] * 12 + [(2, S, "back")],
    [(1.5, S, "tab")] + [(1, M, "dot")] * 12 + [(1.5, M, "dot")],
    [(1.75, S, "bar")] + [(1, M, "dot")] * 11 + [(2.25, S, "enter")],
    [(2.25, S, "shift")] + [(1, M, "dot")] * 10 + [(2.75, S, "shift")],
    [(1.25, S, "bar")] * 3 + [(6.25, M, "none")] + [(1.25, S, "bar")] * 4,
]
COLS = 15
BODY_W = COLS + 0.9
BODY_H = len(ROWS) + 0.9


class Frame:
    """Keyboard-local units (origin at the body centre, y down) to pixels."""

    def __init__(self, cx, cy):
        self.cx, self.cy = cx, cy
        self.ca, self.sa = math.cos(TILT), math.sin(TILT)

    def to_px(self, kx, ky):
        x, y = kx * UNIT, ky * UNIT
        return self.cx + x * self.ca - y * self.sa, self.cy + x * self.sa + y * self.ca

    def to_local(self, px, py):
        dx, dy = px - self.cx, py - self.cy
        return (dx * self.ca + dy * self.sa) / UNIT, (-dx * self.sa + dy * self.ca) / UNIT


def bbox(cx, cy, r):
    return (cx - r, cy - r, cx + r, cy + r)


def draw_body(cv, fr, body):
    hw, hh = BODY_W * UNIT / 2, BODY_H * UNIT / 2
    radius = 0.55 * UNIT
    reach = math.hypot(hw, hh) + BODY_DEPTH + 16

    def at(dy):
        return lambda x, y: sd_box(x, y, fr.cx, fr.cy + dy, hw, hh, radius, TILT)

    whole = bbox(fr.cx, fr.cy, reach)
    cv.fill(at(BODY_DEPTH + 9), (0.05, 0.05, 0.12, 0.28), whole, soft=7)   # ground shadow
    cv.fill(at(BODY_DEPTH), shade(body, -0.35), whole)                        # front side
    # The front side darkens towards the bottom, as the low-poly model does.
    cv.fill(at(BODY_DEPTH * 0.5), shade(body, -0.22), whole)
    cv.fill(at(-1.2), shade(body, 0.22), whole)                                # lit rim
    cv.fill(at(0), body, whole)
    plate_hw, plate_hh = (COLS + 0.2) * UNIT / 2, (len(ROWS) + 0.2) * UNIT / 2
    cv.fill(lambda x, y: sd_box(x, y, fr.cx, fr.cy, plate_hw, plate_hh, 0.3 * UNIT, TILT),
            shade(body, -0.18), whole)


def legend_field(kind, fr, kx, ky, w):
    """The legend of a cap as a distance field, in pixels; None for no legend."""
    def pt(dx, dy):
        return fr.to_px(kx + dx, ky + dy)

    def seg(a, b, r):
        (ax, ay), (bx, by) = pt(*a), pt(*b)
        return lambda x, y: sd_segment(x, y, ax, ay, bx, by, r)

    def poly(points):
        pts = [pt(*p) for p in points]
        return lambda x, y: sd_polygon(x, y, pts)

    def union(*fs):
        return lambda x, y: min(f(x, y) for f in fs)

    left = -w / 2 + 0.3
    line = 0.055 * UNIT
    if kind == "dot":
        return seg((-0.2, -0.22), (-0.02, -0.22), line)
    if kind in ("bar", "esc"):
        return seg((left, -0.22), (left + 0.28, -0.22), line)
    if kind == "tab":
        return union(seg((left, -0.05), (left + 0.45, -0.05), line),
                     poly([(left + 0.55, -0.05), (left + 0.38, -0.2), (left + 0.38, 0.1)]))
    if kind == "back":
        return union(seg((-0.05, -0.05), (0.45, -0.05), line),
                     poly([(-0.22, -0.05), (-0.02, -0.22), (-0.02, 0.12)]))
    if kind == "enter":
        right = w / 2 - 0.35
        return union(seg((right, -0.25), (right, 0.05), line),
                     seg((right, 0.05), (right - 0.55, 0.05), line),
                     poly([(right - 0.75, 0.05), (right - 0.52, -0.13), (right - 0.52, 0.23)]))
    if kind == "shift":
        return poly([(left + 0.2, -0.3), (left + 0.45, -0.02), (left + 0.31, -0.02),
                     (left + 0.31, 0.18), (left + 0.09, 0.18), (left + 0.09, -0.02),
                     (left - 0.05, -0.02)])
    return None


def draw_cap(cv, fr, kx, ky, w, cap, text, legend):
    hw = (w * UNIT - GAP) / 2
    hh = (UNIT - GAP) / 2
    r = 0.22 * UNIT
    cx, cy = fr.to_px(kx, ky)
    area = bbox(cx, cy, hw + CAP_DEPTH + 3)
    cv.fill(lambda x, y: sd_box(x, y, cx, cy + CAP_DEPTH * 0.6, hw, hh, r, TILT), shade(cap, -0.3), area)
    top = lambda x, y: sd_box(x, y, cx, cy - CAP_DEPTH * 0.4, hw - 1.1, hh - 1.1, r * 0.8, TILT)
    cv.fill(top, cap, area)
    # A soft light band on the upper half of the face keeps caps from reading flat.
    gloss = lambda x, y: sd_box(x, y, cx, cy - CAP_DEPTH * 0.4 - hh * 0.45, hw - 2.4, hh * 0.35, r * 0.5, TILT)
    cv.fill(gloss, with_alpha((1, 1, 1, 1), 0.16), area)
    field = legend_field(legend, fr, kx, ky - CAP_DEPTH * 0.4 / UNIT, w)
    if field is not None:
        cv.fill(field, with_alpha(text, 0.85), area, clip=top)


def draw_keyboard(palette):
    _, main, sub, body, main_text, sub_text = palette
    colors = {M: (hex_color(main), hex_color(main_text)), S: (hex_color(sub), hex_color(sub_text))}
    cv = Canvas(SIZE, SIZE)
    fr = Frame(SIZE / 2, SIZE / 2 - BODY_DEPTH / 2)
    draw_body(cv, fr, hex_color(body))
    for row_index, row in enumerate(ROWS):
        ky = row_index - (len(ROWS) - 1) / 2
        kx = -COLS / 2
        for w, kind, legend in row:
            cap, text = colors[kind]
            draw_cap(cv, fr, kx + w / 2, ky, w, cap, text, legend)
            kx += w
    return cv


def generate(assets_dir):
    made = []
    for palette in SKINS:
        rel = f"sprites/skins/Keyboard_{palette[0]}.png"
        draw_keyboard(palette).save_png(os.path.join(assets_dir, rel))
        made.append(rel)
    return made
