"""Stage progress badges of the biomes: sprites/biome/Progress_<Biome>.png.

A round badge showing the biome as the player meets it: its sky, the
course running to the horizon in the ground colours, and its foliage.
Colours are read from the biome's own materials and fog colour, so a
retinted biome only needs this script run again.
"""
import json
import math
import os

from raster import Canvas, hex_color, mix, sd_box, sd_circle, sd_polygon, shade, with_alpha

SIZE = 128
C = SIZE / 2
R_OUTER = 58.0
R_RING = 54.0
R_SCENE = 46.0
HORIZON = C + 6.0

# BiomeSetting entry name -> suffix of its materials and sprite.
BIOMES = {"YellowGround": "Yellow", "BlueGround": "Blue", "WhiteGround": "White", "WhiteGround2": "White2"}


def read_json(assets_dir, rel):
    with open(os.path.join(assets_dir, rel), encoding="utf-8") as f:
        return json.load(f)


def material_color(assets_dir, name, key=None):
    data = read_json(assets_dir, f"materials/{name}.json")
    return hex_color(data["colors"][key] if key else data["color"])


def biome_colors(assets_dir, biome, suffix):
    setting = read_json(assets_dir, "config/BiomeSetting.json")
    fog = next(hex_color(b["_fogColor"]) for b in setting["_biomes"] if b["_biome"] == biome)
    return {
        "fog": fog,
        "skyTop": material_color(assets_dir, f"Sky_{suffix}", "_TopColor"),
        "skyHorizon": material_color(assets_dir, f"Sky_{suffix}", "_HorizonColor"),
        "ground": material_color(assets_dir, f"Ground_{suffix}"),
        "edge": material_color(assets_dir, f"GroundEdge_{suffix}"),
        "foliage": material_color(assets_dir, f"Prop_Foliage_{suffix}"),
        "grass": material_color(assets_dir, f"Prop_Foliage2_{suffix}"),
        "rock": material_color(assets_dir, f"Prop_Rock_{suffix}"),
        "trunk": material_color(assets_dir, "Prop_Trunk"),
    }


def scene(x, y):
    return sd_circle(x, y, C, C, R_SCENE)


def draw_tree(cv, x, base, size, col, trunk):
    cv.fill(lambda px, py: sd_box(px, py, x, base - size * 0.35, size * 0.12, size * 0.4, 1.0),
            trunk, clip=scene)
    cy = base - size * 1.05
    crown = lambda px, py: sd_circle(px, py, x, cy, size * 0.62)
    cv.fill(crown, col, clip=scene)
    # Faceted shading: the half away from the light is a step darker.
    cv.fill(lambda px, py: max(crown(px, py), x + size * 0.1 - px), shade(col, -0.14), clip=scene)
    cv.fill(lambda px, py: sd_circle(px, py, x - size * 0.22, cy - size * 0.22, size * 0.17),
            with_alpha((1, 1, 1, 1), 0.35), clip=scene)


def draw_badge(colors):
    cv = Canvas(SIZE, SIZE)
    # Shadow, white rim, coloured ring.
    cv.fill(lambda x, y: sd_circle(x, y, C, C + 3.5, R_OUTER - 1), (0.05, 0.05, 0.15, 0.3), soft=4)
    cv.fill(lambda x, y: sd_circle(x, y, C, C, R_OUTER), (1, 1, 1, 1))
    ring = colors["edge"]
    cv.fill(lambda x, y: sd_circle(x, y, C, C, R_RING), lambda x, y: mix(shade(ring, 0.12), shade(ring, -0.12),
                                                                        (y - C + R_RING) / (2 * R_RING)))
    cv.fill(lambda x, y: sd_circle(x, y, C, C, R_SCENE + 1.5), shade(ring, -0.3))

    # Sky with the fog haze at the horizon.
    top, horizon, fog = colors["skyTop"], colors["skyHorizon"], colors["fog"]

    def sky(x, y):
        t = max(0.0, min(1.0, (y - (C - R_SCENE)) / (HORIZON - (C - R_SCENE))))
        return mix(top, horizon, t ** 1.4)
    cv.fill(scene, sky)
    cv.fill(lambda x, y: sd_circle(x, y, C + 20, C - 24, 9), mix(horizon, (1, 1, 1, 1), 0.7), clip=scene)
    for cx, cy, s in ((C - 22, C - 26, 1.0), (C + 8, C - 12, 0.75)):
        cloud = lambda x, y, cx=cx, cy=cy, s=s: min(sd_box(x, y, cx, cy + 2 * s, 11 * s, 3.5 * s, 3.5 * s),
                                                    sd_circle(x, y, cx - 3 * s, cy, 5 * s),
                                                    sd_circle(x, y, cx + 4 * s, cy - 1 * s, 6 * s))
        cv.fill(cloud, (1, 1, 1, 0.92), clip=scene)

    # Distant hills fade into the fog.
    far = mix(colors["rock"], fog, 0.45)
    hills = lambda x, y: min(sd_circle(x, y, C - 30, HORIZON + 18, 26), sd_circle(x, y, C + 26, HORIZON + 22, 30))
    cv.fill(hills, far, clip=scene)
    grass = colors["grass"]
    if sum(grass[:3]) > 2.5:  # pale ground: lift it off the equally pale course
        grass = shade(mix(grass, colors["edge"], 0.3), -0.04)
    cv.fill(lambda x, y: HORIZON - y, grass, clip=scene)

    # The course, wide at the front and narrowing to the horizon.
    bottom = C + R_SCENE + 2
    lane = [(C - 5, HORIZON), (C + 5, HORIZON), (C + 34, bottom), (C - 34, bottom)]
    rim = [(C - 7, HORIZON), (C + 7, HORIZON), (C + 41, bottom), (C - 41, bottom)]
    cv.fill(lambda x, y: sd_polygon(x, y, rim), colors["edge"], clip=scene)
    cv.fill(lambda x, y: sd_polygon(x, y, lane), colors["ground"], clip=scene)
    # Lane markings grow with distance to the viewer.
    for t0, t1 in ((0.12, 0.2), (0.34, 0.47), (0.66, 0.86)):
        y0, y1 = HORIZON + (bottom - HORIZON) * t0, HORIZON + (bottom - HORIZON) * t1
        w0, w1 = 0.6 + 2.2 * t0, 0.6 + 2.2 * t1
        mark = [(C - w0, y0), (C + w0, y0), (C + w1, y1), (C - w1, y1)]
        cv.fill(lambda x, y, m=mark: sd_polygon(x, y, m), shade(colors["edge"], 0.35), clip=scene)

    leaf = colors["foliage"]
    if sum(leaf[:3]) > 2.7:  # snow-white crowns would vanish against a pale sky
        leaf = shade(mix(leaf, colors["edge"], 0.35), -0.05)
    draw_tree(cv, C - 31, HORIZON + 12, 13, leaf, colors["trunk"])
    draw_tree(cv, C + 30, HORIZON + 8, 10, shade(leaf, 0.08), colors["trunk"])
    draw_tree(cv, C - 16, HORIZON + 3, 6, shade(leaf, 0.12), colors["trunk"])

    # Glass highlight across the top of the scene.
    gloss = lambda x, y: max(scene(x, y), sd_circle(x, y, C, C - 62, 52))
    cv.fill(gloss, (1, 1, 1, 0.18))
    return cv


def generate(assets_dir):
    made = []
    for biome, suffix in BIOMES.items():
        rel = f"sprites/biome/Progress_{suffix}.png"
        draw_badge(biome_colors(assets_dir, biome, suffix)).save_png(os.path.join(assets_dir, rel))
        made.append(rel)
    return made
