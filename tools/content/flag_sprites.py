"""Country flags of the bot players: sprites/flags/<code>.png.

All flags share one 3:2 card with softly rounded corners and a faint rim so
that white fields still read against a white panel. Emblems are reduced to
the few shapes that still carry at icon size.
"""
import math
import os

from raster import Canvas, hex_color, sd_box, sd_circle, sd_polygon, sd_segment, star_points

W, H = 96, 64
PAD = 2.0
FX0, FY0, FX1, FY1 = PAD, PAD, W - PAD, H - PAD   # flag face
FW, FH = FX1 - FX0, FY1 - FY0
CX, CY = (FX0 + FX1) / 2, (FY0 + FY1) / 2
CORNER = 5.0

WHITE = hex_color("#ffffff")


def card(x, y):
    return sd_box(x, y, CX, CY, FW / 2, FH / 2, CORNER)


def rect(x0, y0, x1, y1):
    """Axis-aligned rectangle in flag-face pixels."""
    hw, hh = (x1 - x0) / 2, (y1 - y0) / 2
    cx, cy = x0 + hw, y0 + hh
    return lambda x, y: sd_box(x, y, cx, cy, hw, hh)


def everywhere(x, y):
    return -1.0


class Flag:
    def __init__(self):
        self.cv = Canvas(W, H)

    def paint(self, field, color):
        self.cv.fill(field, hex_color(color) if isinstance(color, str) else color, clip=card)

    def bands(self, colors, vertical=False, weights=None):
        weights = weights or [1] * len(colors)
        total = sum(weights)
        at = 0.0
        for color, wgt in zip(colors, weights):
            lo, hi = at / total, (at + wgt) / total
            at += wgt
            if vertical:
                self.paint(rect(FX0 + lo * FW, FY0 - 1, FX0 + hi * FW, FY1 + 1), color)
            else:
                self.paint(rect(FX0 - 1, FY0 + lo * FH, FX1 + 1, FY0 + hi * FH), color)

    def finish(self):
        # A faint rim: inside edge of the card, darker so white edges show.
        rim = lambda x, y: abs(card(x, y) + 0.6) - 0.6
        self.cv.fill(rim, (0.0, 0.0, 0.1, 0.18), clip=card)
        return self.cv


def flag_us():
    f = Flag()
    stripe = FH / 13
    for i in range(13):
        f.paint(rect(FX0 - 1, FY0 + i * stripe, FX1 + 1, FY0 + (i + 1) * stripe),
                "#b22234" if i % 2 == 0 else "#ffffff")
    cw, ch = FW * 0.42, stripe * 7
    f.paint(rect(FX0 - 1, FY0 - 1, FX0 + cw, FY0 + ch), "#3c3b6e")
    # 50 stars: nine rows alternating six and five.
    for row in range(9):
        cols = 6 if row % 2 == 0 else 5
        for col in range(cols):
            sx = FX0 + cw * ((col * 2 + (1 if row % 2 == 0 else 2)) / 12)
            sy = FY0 + ch * ((row + 1) / 10)
            pts = star_points(sx, sy, 1.55, 0.65)
            f.paint(lambda x, y, p=pts: sd_polygon(x, y, p), WHITE)
    return f.finish()


def flag_gb():
    f = Flag()
    f.paint(everywhere, "#012169")
    unit = FH / 30
    corners = [(FX0, FY0), (FX1, FY0), (FX1, FY1), (FX0, FY1)]

    def diagonal_band(lo, hi):
        """Band across each half-diagonal from the centre, offset lo..hi on
        the counter-clockwise side of the ray (the counterchange)."""
        def field(x, y):
            best = float("inf")
            for kx, ky in corners:
                ux, uy = kx - CX, ky - CY
                n = math.hypot(ux, uy)
                ux, uy = ux / n, uy / n
                along = (x - CX) * ux + (y - CY) * uy
                s = (x - CX) * uy - (y - CY) * ux        # counter-clockwise on screen
                d = max(lo - s, s - hi, -along)
                best = min(best, d)
            return best
        return field

    f.paint(diagonal_band(-3 * unit, 3 * unit), WHITE)
    f.paint(diagonal_band(0, 2 * unit), "#c8102e")
    f.paint(sd_union_cross(5 * unit), WHITE)
    f.paint(sd_union_cross(3 * unit), "#c8102e")
    return f.finish()


def sd_union_cross(half):
    return lambda x, y: min(abs(x - CX) - half, abs(y - CY) - half)


def flag_fr():
    f = Flag()
    f.bands(["#0055a4", "#ffffff", "#ef4135"], vertical=True)
    return f.finish()


def flag_de():
    f = Flag()
    f.bands(["#1b1b1b", "#dd0000", "#ffce00"])
    return f.finish()


def flag_es():
    f = Flag()
    f.bands(["#aa151b", "#f1bf00", "#aa151b"], weights=[1, 2, 1])
    # The arms, reduced to a crowned shield with the two pillars.
    sx, sy = FX0 + FW * 0.32, CY + 1.5
    shield = lambda x, y: min(sd_box(x, y, sx, sy - 2.5, 5.2, 4.0, 0.8), sd_circle(x, y, sx, sy + 1.0, 5.2))
    f.paint(lambda x, y: shield(x, y) - 1.0, "#8a1014")
    f.paint(shield, "#c8232c")
    f.paint(lambda x, y: max(shield(x, y), x - sx), "#ad1519")
    f.paint(lambda x, y: max(shield(x, y), sx - x, y - sy + 1.0), "#e8e0d0")
    f.paint(lambda x, y: max(shield(x, y), sx - x, sy - 1.0 - y), "#d4a017")
    crown = lambda x, y: min(sd_box(x, y, sx, sy - 8.7, 4.6, 1.3, 0.5),
                             sd_circle(x, y, sx - 3.2, sy - 10.4, 1.1),
                             sd_circle(x, y, sx, sy - 11.0, 1.2),
                             sd_circle(x, y, sx + 3.2, sy - 10.4, 1.1))
    f.paint(crown, "#c89b0b")
    for px in (sx - 8.5, sx + 8.5):
        f.paint(lambda x, y, p=px: sd_box(x, y, p, sy - 0.5, 1.3, 6.0, 0.4), "#b0aca4")
        f.paint(lambda x, y, p=px: sd_box(x, y, p, sy - 7.0, 2.0, 0.8, 0.3), "#c89b0b")
        f.paint(lambda x, y, p=px: sd_box(x, y, p, sy + 5.8, 2.0, 0.8, 0.3), "#c89b0b")
    return f.finish()


def flag_br():
    f = Flag()
    f.paint(everywhere, "#009c3b")
    ix, iy = FW * 0.085, FH * 0.12
    rhombus = [(FX0 + ix, CY), (CX, FY0 + iy), (FX1 - ix, CY), (CX, FY1 - iy)]
    f.paint(lambda x, y: sd_polygon(x, y, rhombus), "#ffdf00")
    m = FH / 14
    r = 3.5 * m
    f.paint(lambda x, y: sd_circle(x, y, CX, CY, r), "#002776")
    ax, ay = CX - 2 * m, CY + 8 * m
    band = lambda x, y: max(abs(math.hypot(x - ax, y - ay) - 8.25 * m) - 0.3 * m, sd_circle(x, y, CX, CY, r))
    f.paint(band, WHITE)
    for sx, sy, sr in ((0.9, 1.5, 0.55), (-1.2, 1.9, 0.45), (0.1, 2.5, 0.5), (1.9, 0.7, 0.4),
                       (-2.2, 1.0, 0.4), (-0.5, 1.1, 0.35), (2.3, -0.6, 0.4)):
        pts = star_points(CX + sx * m, CY + sy * m, sr * m * 1.3, sr * m * 0.55)
        f.paint(lambda x, y, p=pts: sd_polygon(x, y, p), WHITE)
    return f.finish()


def flag_tr():
    f = Flag()
    f.paint(everywhere, "#e30a17")
    g = FH
    ox = FX0 + 0.42 * g
    outer = lambda x, y: sd_circle(x, y, ox, CY, 0.25 * g)
    inner = lambda x, y: sd_circle(x, y, ox + 0.0625 * g, CY, 0.2 * g)
    f.paint(lambda x, y: max(outer(x, y), -inner(x, y)), WHITE)
    pts = star_points(ox + 0.345 * g, CY, 0.125 * g, 0.05 * g, rotation=math.pi)
    f.paint(lambda x, y: sd_polygon(x, y, pts), WHITE)
    return f.finish()


def flag_ru():
    f = Flag()
    f.bands(["#ffffff", "#0039a6", "#d52b1e"])
    return f.finish()


def flag_jp():
    f = Flag()
    f.paint(everywhere, "#ffffff")
    f.paint(lambda x, y: sd_circle(x, y, CX, CY, FH * 0.3), "#bc002d")
    return f.finish()


def flag_mx():
    f = Flag()
    f.bands(["#006847", "#ffffff", "#ce1126"], vertical=True)
    # The arms, reduced to an eagle on a cactus inside an open wreath.
    r = FH * 0.2
    wreath = lambda x, y: max(abs(sd_circle(x, y, CX, CY + 1, r)) - 1.1, (CY - 1.5) - y)
    f.paint(wreath, "#3d8b37")
    f.paint(lambda x, y: sd_box(x, y, CX, CY + 5.5, 4.5, 1.6, 1.2), "#4f9a3a")
    f.paint(lambda x, y: sd_box(x, y, CX + 0.5, CY + 1.5, 1.6, 3.2, 1.2), "#4f9a3a")
    body = [(CX - 4.5, CY - 5.5), (CX + 1.5, CY - 7.5), (CX + 4.5, CY - 3.5),
            (CX + 2.5, CY + 3.0), (CX - 1.5, CY + 2.0), (CX - 3.0, CY - 1.5)]
    f.paint(lambda x, y: sd_polygon(x, y, body), "#7a4a1e")
    f.paint(lambda x, y: sd_circle(x, y, CX + 2.3, CY - 8.0, 1.9), "#5e3614")
    f.paint(lambda x, y: sd_segment(x, y, CX - 3.0, CY - 4.0, CX + 2.0, CY - 1.5, 0.7), "#a8742e")
    f.paint(lambda x, y: sd_segment(x, y, CX + 3.8, CY - 8.4, CX + 6.2, CY - 9.2, 0.6), "#3d8b37")
    return f.finish()


FLAGS = {
    "US": flag_us, "GB": flag_gb, "FR": flag_fr, "DE": flag_de, "ES": flag_es,
    "BR": flag_br, "TR": flag_tr, "RU": flag_ru, "JP": flag_jp, "MX": flag_mx,
}


def generate(assets_dir):
    made = []
    for code, draw in FLAGS.items():
        rel = f"sprites/flags/{code}.png"
        draw().save_png(os.path.join(assets_dir, rel))
        made.append(rel)
    return made
