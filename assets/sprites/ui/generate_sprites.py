#!/usr/bin/env python3
"""Draws the UI sprites of the level's windows (PNG, straight alpha).

Run from anywhere: python3 assets/sprites/ui/generate_sprites.py
Shapes are signed distance fields with one pixel of anti-aliasing; soft
shadows are the same field offset downwards with a wide falloff.
"""
import json
import math
import os
import struct
import zlib

OUT = os.path.dirname(os.path.abspath(__file__))


def write_png(name, w, h, pixels):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            r, g, b, a = pixels[y * w + x]
            raw += bytes((r, g, b, a))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(png)


def settings(name, border=None):
    path = os.path.join(OUT, name + ".json")
    if border is None:
        if os.path.exists(path):
            os.remove(path)
        return
    with open(path, "w") as f:
        json.dump({"border": border, "pixelsPerUnit": 100}, f)
        f.write("\n")


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def cover(d):
    return clamp01(0.5 - d)


def smooth(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


def sd_round_rect(px, py, cx, cy, hw, hh, r):
    qx = abs(px - cx) - (hw - r)
    qy = abs(py - cy) - (hh - r)
    ox, oy = max(qx, 0.0), max(qy, 0.0)
    return math.hypot(ox, oy) + min(max(qx, qy), 0.0) - r


def sd_circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def over(dst, src):
    """Source-over of straight-alpha colours (floats 0..1)."""
    sr, sg, sb, sa = src
    dr, dg, db, da = dst
    a = sa + da * (1 - sa)
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    return ((sr * sa + dr * da * (1 - sa)) / a, (sg * sa + dg * da * (1 - sa)) / a,
            (sb * sa + db * da * (1 - sa)) / a, a)


def hexc(s, a=1.0):
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255, int(s[2:4], 16) / 255, int(s[4:6], 16) / 255, a)


def mix(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def render(name, w, h, shade, border=None):
    """`shade(x, y)` returns a straight-alpha float colour; y grows downwards."""
    pixels = []
    for y in range(h):
        for x in range(w):
            c = shade(x + 0.5, y + 0.5)
            pixels.append(tuple(int(round(clamp01(v) * 255)) for v in c))
    write_png(name, w, h, pixels)
    settings(name, border)


CLEAR = (0.0, 0.0, 0.0, 0.0)


def with_alpha(c, a):
    return (c[0], c[1], c[2], c[3] * a)


def shadowed(sd, body, top, rim, shadow_drop=8, blur=10):
    """A shape with a soft drop shadow, a vertical gradient and a darker rim."""
    def shade(x, y):
        out = CLEAR
        ds = sd(x, y - shadow_drop)
        out = over(out, (0, 0, 0, 0.32 * (1 - smooth(-blur, blur, ds))))
        d = sd(x, y)
        if d < 1:
            out = over(out, with_alpha(rim, cover(d)))
            inner = sd(x, y + 6)  # lighter face above the bottom lip
            face = mix(top, body, clamp01(y / 1.0 / max(1, SIZE[1])))
            out = over(out, with_alpha(face, cover(inner + 0.0) * cover(d)))
            gloss = sd(x, y + 0)  # gloss band on the upper part
            if y < SIZE[1] * 0.42:
                out = over(out, (1, 1, 1, 0.18 * cover(gloss + 10)))
        return out
    return shade


SIZE = [0, 0]


def button(name, top, body, rim):
    w, h, pad = 256, 144, 16
    SIZE[0], SIZE[1] = w, h
    sd = lambda x, y: sd_round_rect(x, y, w / 2, (h - pad) / 2 + 2, w / 2 - pad, (h - pad) / 2 - 8, 40)
    render(name, w, h, shadowed(sd, body, top, rim), border=[60, 60, 60, 60])


def panel():
    w = h = 160
    SIZE[0], SIZE[1] = w, h
    sd = lambda x, y: sd_round_rect(x, y, w / 2, h / 2 - 4, w / 2 - 16, h / 2 - 20, 36)
    render("panel", w, h, shadowed(sd, hexc("f4f6ff"), hexc("ffffff"), hexc("c9cfe8"), 6, 10),
           border=[56, 56, 56, 56])


def header():
    w, h = 256, 128
    SIZE[0], SIZE[1] = w, h
    sd = lambda x, y: sd_round_rect(x, y, w / 2, h / 2 - 4, w / 2 - 12, h / 2 - 16, 28)
    render("header", w, h, shadowed(sd, hexc("ff5a36"), hexc("ff8a3d"), hexc("b8321c"), 6, 8),
           border=[48, 48, 48, 48])


def coin():
    s = 128
    c = s / 2

    def shade(x, y):
        out = over(CLEAR, (0, 0, 0, 0.28 * (1 - smooth(-6, 6, sd_circle(x, y - 5, c, c, 52)))))
        d = sd_circle(x, y, c, c, 54)
        out = over(out, with_alpha(hexc("c77d00"), cover(d)))
        d2 = sd_circle(x, y, c, c - 3, 47)
        face = mix(hexc("ffe45c"), hexc("ffb300"), clamp01((y - 16) / 96))
        out = over(out, with_alpha(face, cover(d2)))
        ring = abs(sd_circle(x, y, c, c - 3, 34)) - 3.5
        out = over(out, with_alpha(hexc("e09a00"), cover(ring) * 0.9))
        # A five-pointed star embossed in the middle.
        ang = math.atan2(y - (c - 3), x - c) + math.pi / 2
        r = math.hypot(x - c, y - (c - 3))
        k = abs(((ang / (2 * math.pi / 5)) % 1.0) - 0.5) * 2  # 1 at a point, 0 between
        star = (r - (11 + 14 * k ** 1.6)) * 0.8
        out = over(out, with_alpha(hexc("fff3b0"), cover(star)))
        out = over(out, (1, 1, 1, 0.35 * cover(sd_circle(x, y, c - 18, c - 26, 10))))
        return out
    render("coin", s, s, shade)


def switch(name, on):
    w, h = 176, 96
    track = hexc("35c759") if on else hexc("b8bcc8")
    knob_x = w - 48 if on else 48

    def shade(x, y):
        out = over(CLEAR, (0, 0, 0, 0.25 * (1 - smooth(-6, 6, sd_round_rect(x, y - 4, w / 2, h / 2, 80, 38, 38)))))
        out = over(out, with_alpha(track, cover(sd_round_rect(x, y, w / 2, h / 2, 80, 38, 38))))
        out = over(out, (0, 0, 0, 0.2 * (1 - smooth(-5, 5, sd_circle(x, y - 4, knob_x, h / 2, 31)))))
        out = over(out, with_alpha(hexc("ffffff"), cover(sd_circle(x, y, knob_x, h / 2, 31))))
        return out
    render(name, w, h, shade)


def round_button():
    s = 144
    c = s / 2
    SIZE[0], SIZE[1] = s, s
    sd = lambda x, y: sd_circle(x, y, c, c - 6, 56)
    render("button_round", s, s, shadowed(sd, hexc("2f7bff"), hexc("5aa0ff"), hexc("1c4fb8"), 7, 9))


def gear():
    s = 96
    c = s / 2

    def shade(x, y):
        r = math.hypot(x - c, y - c)
        a = math.atan2(y - c, x - c)
        teeth = 34 + 7 * clamp01(math.cos(a * 8) * 2.2)
        d = max(r - teeth, 14 - r)
        return with_alpha(hexc("ffffff"), cover(d))
    render("icon_gear", s, s, shade)


def close_icon():
    s = 96
    c = s / 2

    def shade(x, y):
        u, v = (x - c) * 0.7071, (y - c) * 0.7071
        a, b = u + v, u - v
        d = min(max(abs(a) - 34, abs(b) - 7), max(abs(b) - 34, abs(a) - 7))
        return with_alpha(hexc("ffffff"), cover(d))
    render("icon_close", s, s, shade)


def vibration_icon():
    s = 96
    c = s / 2

    def shade(x, y):
        body = sd_round_rect(x, y, c, c, 16, 28, 6)
        screen = sd_round_rect(x, y, c, c - 2, 10, 18, 2)
        d = max(body, -screen)
        for side in (-1, 1):
            for k in (0, 1):
                wave = abs(sd_circle(x, y, c, c, 26 + 9 * k)) - 2.5
                wave = max(wave, -(side * (x - c)) + 20 + 8 * k, abs(y - c) - 14)
                d = min(d, wave)
        return with_alpha(hexc("ffffff"), cover(d))
    render("icon_vibration", s, s, shade)


def sound_icon():
    s = 96
    c = s / 2

    def shade(x, y):
        box = sd_round_rect(x, y, c - 20, c, 8, 12, 2)
        cone = max(abs(y - c) - (12 + (x - (c - 12)) * 0.9), x - (c + 6), (c - 14) - x)
        d = min(box, cone)
        for k in (0, 1):
            wave = max(abs(sd_circle(x, y, c + 2, c, 16 + 11 * k)) - 3, (c + 10) - x, abs(y - c) - (12 + 8 * k))
            d = min(d, wave)
        return with_alpha(hexc("ffffff"), cover(d))
    render("icon_sound", s, s, shade)


def spinner():
    s = 96
    c = s / 2

    def shade(x, y):
        r = math.hypot(x - c, y - c)
        a = (math.atan2(y - c, x - c) + math.pi) / (2 * math.pi)
        d = abs(r - 32) - 7
        return with_alpha(hexc("ffffff"), cover(d) * (0.15 + 0.85 * a))
    render("icon_spinner", s, s, shade)


def shine():
    w, h = 64, 256

    def shade(x, y):
        t = abs((x - w / 2) + (y - h / 2) * 0.25) / (w / 2)
        return (1, 1, 1, 0.55 * (1 - smooth(0.15, 1.0, t)))
    render("shine", w, h, shade)


def rays():
    s = 256
    c = s / 2

    def shade(x, y):
        a = math.atan2(y - c, x - c)
        r = math.hypot(x - c, y - c) / c
        band = 0.5 + 0.5 * math.cos(a * 12)
        fade = 1 - smooth(0.35, 1.0, r)
        return mix(hexc("fff6b0", 0), hexc("fff6b0", 0.75), smooth(0.45, 0.6, band) * fade)
    render("rays", s, s, shade)


def gauge():
    w, h = 512, 288
    cx, cy = w / 2, h - 24
    zones = [(0.0, 0.1, "ff5252"), (0.1, 0.25, "ffa726"), (0.25, 0.4, "ffee58"), (0.4, 0.6, "66ff7a"),
             (0.6, 0.75, "ffee58"), (0.75, 0.9, "ffa726"), (0.9, 1.0, "ff5252")]

    def shade(x, y):
        r = math.hypot(x - cx, y - cy)
        if y > cy + 2:
            return CLEAR
        a = math.atan2(cy - y, x - cx)  # pi at the left end, 0 at the right
        p = 1 - a / math.pi
        ring = max(r - 236, 150 - r)
        out = over(CLEAR, (0, 0, 0, 0.3 * (1 - smooth(-8, 8, max(r - 240, 146 - r)))))
        col = hexc("ff5252")
        for z0, z1, hx in zones:
            if z0 <= p <= z1:
                col = hexc(hx)
        out = over(out, with_alpha(hexc("7a2bd1"), cover(ring - 6)))
        out = over(out, with_alpha(col, cover(ring + 6)))
        return out
    render("gauge", w, h, shade)


def cursor():
    w, h = 48, 176

    def shade(x, y):
        half = 4 + (y / h) * 16
        d = max(abs(x - w / 2) - half, 8 - y, y - (h - 20))
        d = min(d, sd_circle(x, y, w / 2, h - 24, 20))
        out = over(CLEAR, with_alpha(hexc("2b1055"), cover(d)))
        out = over(out, with_alpha(hexc("ffffff"), cover(d + 4)))
        return out
    render("gauge_cursor", w, h, shade)


def bar(name, col, rim):
    w, h = 128, 48

    def shade(x, y):
        d = sd_round_rect(x, y, w / 2, h / 2, w / 2 - 4, h / 2 - 4, 18)
        out = over(CLEAR, with_alpha(rim, cover(d)))
        out = over(out, with_alpha(col, cover(d + 4)))
        out = over(out, (1, 1, 1, 0.25 * cover(d + 4) * (1 - smooth(h * 0.2, h * 0.5, y))))
        return out
    render(name, w, h, shade, border=[24, 20, 24, 20])


def ribbon():
    w, h = 512, 160

    def shade(x, y):
        body = sd_round_rect(x, y, w / 2, h / 2 - 8, w / 2 - 60, h / 2 - 28, 22)
        tails = min(sd_round_rect(x, y, 46, h / 2 + 10, 40, 40, 10), sd_round_rect(x, y, w - 46, h / 2 + 10, 40, 40, 10))
        drop = sd_round_rect(x, y - 8, w / 2, h / 2 - 8, w / 2 - 60, h / 2 - 28, 22)
        out = over(CLEAR, (0, 0, 0, 0.3 * (1 - smooth(-8, 8, drop))))
        out = over(out, with_alpha(hexc("c2185b"), cover(tails)))
        out = over(out, with_alpha(mix(hexc("ff4f8b"), hexc("e91e63"), clamp01(y / h)), cover(body)))
        return out
    render("ribbon", w, h, shade)


def dim():
    render("dim", 8, 8, lambda x, y: (0.05, 0.05, 0.15, 0.6))


def joystick_base():
    s = 256
    c = s / 2

    def shade(x, y):
        r = math.hypot(x - c, y - c)
        out = with_alpha(hexc("ffffff"), 0.22 * cover(r - 112))
        return over(out, with_alpha(hexc("ffffff"), 0.85 * cover(abs(r - 112) - 7)))
    render("joystick_base", s, s, shade)


def joystick_knob():
    s = 128
    c = s / 2

    def shade(x, y):
        out = over(CLEAR, (0, 0, 0, 0.28 * (1 - smooth(-8, 8, sd_circle(x, y - 5, c, c, 50)))))
        face = mix(hexc("ffffff"), hexc("d8dcea"), clamp01(y / s))
        return over(out, with_alpha(face, cover(sd_circle(x, y, c, c, 50))))
    render("joystick_knob", s, s, shade)


def finger():
    """A fingertip pressing: a filled dot in a ring, the hint's travelling touch."""
    s = 160
    c = s / 2

    def shade(x, y):
        r = math.hypot(x - c, y - c)
        out = with_alpha(hexc("ffffff"), 0.9 * cover(abs(r - 62) - 5))
        return over(out, with_alpha(hexc("ffffff"), cover(r - 34)))
    render("finger", s, s, shade)


def main():
    button("button_green", hexc("5df27a"), hexc("23c447"), hexc("148a2f"))
    button("button_blue", hexc("5aa0ff"), hexc("2f7bff"), hexc("1c4fb8"))
    button("button_orange", hexc("ffb347"), hexc("ff8a00"), hexc("c45f00"))
    button("button_disabled", hexc("d0d3da"), hexc("a6aab5"), hexc("7d818c"))
    round_button()
    panel()
    header()
    coin()
    switch("switch_on", True)
    switch("switch_off", False)
    gear()
    close_icon()
    vibration_icon()
    sound_icon()
    spinner()
    shine()
    rays()
    gauge()
    cursor()
    bar("bar_back", hexc("3a2d5c"), hexc("1e1633"))
    bar("bar_fill", hexc("ffffff"), hexc("ffffff"))
    ribbon()
    dim()
    joystick_base()
    joystick_knob()
    finger()


if __name__ == "__main__":
    main()
