"""Icons of the skin windows: sprites/ui/icon_lock.png, sprites/ui/icon_gift.png
and sprites/ui/icon_shirt.png (the home screen's skin-shop button)."""
import os

from raster import Canvas, hex_color, sd_box, sd_circle, sd_intersect, sd_polygon, sd_subtract, sd_union, shade

SIZE = 128
OUTLINE = hex_color("#1b1040")


def ring(cx, cy, r, width):
    return lambda x, y: abs(sd_circle(x, y, cx, cy, r)) - width


def lock():
    c = Canvas(SIZE, SIZE)
    gold = hex_color("#ffc928")
    shackle = sd_intersect(ring(64, 52, 24, 7), lambda x, y: y - 60)
    shackle = sd_union(shackle, lambda x, y: sd_box(x, y, 40, 64, 7, 8), lambda x, y: sd_box(x, y, 88, 64, 7, 8))
    body = lambda x, y: sd_box(x, y, 64, 84, 38, 30, 10)  # noqa: E731
    shadow = lambda x, y: body(x, y - 4)  # noqa: E731
    c.fill(shadow, (0, 0, 0, 0.35), soft=4)
    c.fill(lambda x, y: shackle(x, y) - 4, OUTLINE)
    c.fill(shackle, hex_color("#c8ced8"))
    c.fill(lambda x, y: body(x, y) - 4, OUTLINE)
    c.fill(body, lambda x, y: gold if y > 70 else shade(gold, 1.15))
    hole = sd_union(lambda x, y: sd_circle(x, y, 64, 80, 8), lambda x, y: sd_box(x, y, 64, 92, 3.5, 10, 2))
    c.fill(hole, shade(gold, 0.55))
    return c


def gift():
    c = Canvas(SIZE, SIZE)
    red = hex_color("#ff4d6d")
    ribbon = hex_color("#ffd23f")
    box = lambda x, y: sd_box(x, y, 64, 84, 40, 30, 6)  # noqa: E731
    lid = lambda x, y: sd_box(x, y, 64, 50, 46, 12, 6)  # noqa: E731
    bow_l = lambda x, y: sd_polygon(x, y, [(64, 38), (34, 16), (30, 36)])  # noqa: E731
    bow_r = lambda x, y: sd_polygon(x, y, [(64, 38), (94, 16), (98, 36)])  # noqa: E731
    whole = sd_union(box, lid, bow_l, bow_r)
    c.fill(lambda x, y: whole(x, y - 4), (0, 0, 0, 0.35), soft=4)
    c.fill(lambda x, y: whole(x, y) - 4, OUTLINE)
    c.fill(box, red)
    c.fill(lid, shade(red, 1.15))
    c.fill(lambda x, y: sd_box(x, y, 64, 72, 8, 44), ribbon, clip=sd_union(box, lid))
    c.fill(bow_l, ribbon)
    c.fill(bow_r, ribbon)
    return c


def shirt():
    c = Canvas(SIZE, SIZE)
    color = hex_color("#ff8a26")
    pts = [(40, 20), (54, 20), (64, 30), (74, 20), (88, 20), (118, 44), (104, 62), (94, 56), (94, 110), (34, 110),
           (34, 56), (24, 62), (10, 44)]
    body = lambda x, y: sd_polygon(x, y, pts) - 3  # noqa: E731
    c.fill(lambda x, y: body(x, y - 4), (0, 0, 0, 0.35), soft=4)
    c.fill(lambda x, y: body(x, y) - 4, OUTLINE)
    c.fill(body, lambda x, y: color if y > 60 else hex_color("#ffa149"))
    c.fill(sd_subtract(lambda x, y: sd_circle(x, y, 64, 22, 12), lambda x, y: y - 20), shade(color, 0.7),
           clip=body)
    return c


def generate(assets_dir):
    out = os.path.join(assets_dir, "sprites", "ui")
    made = []
    for name, draw in (("icon_lock", lock), ("icon_gift", gift), ("icon_shirt", shirt)):
        draw().save_png(os.path.join(out, name + ".png"))
        made.append(f"sprites/ui/{name}.png")
    return made
