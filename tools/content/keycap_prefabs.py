"""Extra key-cap sets: prefabs/skins/KeyCaps_<Set>.json and their
Keyboard_Cap* materials.

A set is six key caps in a 3 x 2 block, each a two-tone cap (skirt and
face) carrying a small low-poly figure built from engine primitives. Units:
one key pitch is 1.05, a cap is 0.92 wide and its face lies at y = 0.42;
figures are about 0.6 across and face -Z, towards the preview camera.
"""
import json
import math
import os

PITCH = 1.05
FACE_Y = 0.42

# Shared figure colours: Keyboard_Cap<Name>.
PALETTE = {
    "Red": "#e8383d", "DarkRed": "#b3202a", "Orange": "#ff8a1f", "DeepOrange": "#d9600f", "Yellow": "#ffd23f",
    "Cheese": "#ffb31a", "Leaf": "#7bd148", "Green": "#3fae4f", "DarkGreen": "#23743a",
    "Tan": "#e8b170", "Brown": "#9a6238", "DarkBrown": "#5a3520", "Waffle": "#d9954a",
    "Cream": "#fff1d6", "Pink": "#ff86b8", "DeepPink": "#f25a96", "Blue": "#3d8bfd",
    "Sky": "#9fd8ff", "Purple": "#9b6bff", "White": "#fafafa", "Black": "#262629",
    "Grey": "#a7b0ba",
    # Two-tone caps of each set (skirt darker than the face).
    "FoodSkirt": "#ffb15c", "FoodFace": "#ffe2b3",
    "ToysSkirt": "#43b7f0", "ToysFace": "#bfe8ff",
    "AnimalsSkirt": "#62c27a", "AnimalsFace": "#cdf0d2",
}
GLOSS = {"White": 0.5, "Sky": 0.6, "Black": 0.45}
DEFAULT_GLOSS = 0.3


def mat(name):
    if name not in PALETTE:
        raise KeyError(f"no key-cap colour {name}")
    return f"Keyboard_Cap{name}"


def part(name, mesh, color, pos, scale, rot=None, children=None):
    node = {"name": name, "transform": {"position": list(pos), "scale": list(scale)}}
    if rot:
        node["transform"]["rotation"] = list(rot)
    if mesh:
        node["components"] = [{"type": "MeshRenderer", "_mesh": f"mesh:{mesh}",
                               "_materials": [f"material:{mat(color)}"]}]
    if children:
        node["children"] = children
    return node


def group(name, children, pos=(0, 0, 0), rot=None):
    node = {"name": name, "transform": {"position": list(pos)}, "children": children}
    if rot:
        node["transform"]["rotation"] = list(rot)
    return node


def sphere(name, color, pos, size, rot=None):
    size = (size, size, size) if isinstance(size, (int, float)) else size
    return part(name, "sphere", color, pos, size, rot)


def mirrored(make):
    """Left and right copies of a feature: make(side) with side -1 / +1."""
    return [make(-1), make(1)]


def lean(a, b):
    """Centre, length and Z/X tilt that stand a Y-axis primitive from a to b."""
    dx, dy, dz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
    length = math.sqrt(dx * dx + dy * dy + dz * dz)
    centre = tuple((a[i] + b[i]) / 2 for i in range(3))
    tilt_z = -math.degrees(math.atan2(dx, dy))
    tilt_x = math.degrees(math.atan2(dz, math.hypot(dx, dy)))
    return centre, length, (round(tilt_x, 2), 0, round(tilt_z, 2))


# --- food ------------------------------------------------------------------

def burger():
    seeds = [sphere(f"Seed{i}", "Cream", (x, 0.24 + 0.17 * math.sqrt(max(0.0, 1 - (x * x + z * z) / 0.29 ** 2)) - 0.005, z),
                    (0.06, 0.025, 0.04), (0, a, 0))
             for i, (x, z, a) in enumerate(((-0.1, -0.08, 20), (0.06, -0.13, -30), (0.12, 0.02, 60),
                                            (-0.04, 0.1, 0), (0.0, -0.01, 45)))]
    return [
        part("BunBottom", "cylinder", "Tan", (0, 0.05, 0), (0.56, 0.05, 0.56)),
        part("Patty", "cylinder", "DarkBrown", (0, 0.135, 0), (0.6, 0.045, 0.6)),
        part("Cheese", "box", "Cheese", (0, 0.19, 0), (0.5, 0.03, 0.5), (0, 45, 0)),
        part("Lettuce", "cylinder", "Leaf", (0, 0.215, 0), (0.64, 0.018, 0.64)),
        sphere("BunTop", "Tan", (0, 0.24, 0), (0.58, 0.34, 0.58)),
    ] + seeds


def donut():
    dough, icing = [], []
    for i in range(12):
        a = 2 * math.pi * i / 12
        x, z = round(0.19 * math.cos(a), 4), round(0.19 * math.sin(a), 4)
        dough.append(sphere(f"Dough{i}", "Tan", (x, 0.09, z), 0.19))
        icing.append(sphere(f"Icing{i}", "DeepPink", (x, 0.145, z), (0.18, 0.1, 0.18)))
    sprinkles = [part(f"Sprinkle{i}", "box", c, (round(0.19 * math.cos(a), 4), 0.2, round(0.19 * math.sin(a), 4)),
                      (0.08, 0.02, 0.025), (0, d, 0))
                 for i, (a, c, d) in enumerate(((0.3, "Yellow", 30), (1.4, "White", -40), (2.3, "Blue", 70),
                                                (3.3, "Yellow", -10), (4.2, "White", 50), (5.3, "Blue", -60)))]
    return dough + icing + sprinkles


def cherries():
    left, right, joint = (-0.12, 0.2, 0.0), (0.13, 0.2, 0.04), (0.0, 0.47, 0.0)
    stems = []
    for name, a in (("StemL", left), ("StemR", right)):
        centre, length, rot = lean(a, joint)
        stems.append(part(name, "cylinder", "DarkGreen", centre, (0.035, length / 2, 0.035), rot))
    return [
        sphere("CherryL", "Red", (-0.12, 0.11, 0.0), 0.23),
        sphere("CherryR", "Red", (0.13, 0.11, 0.04), 0.23),
        sphere("ShineL", "White", (-0.17, 0.17, -0.08), (0.05, 0.05, 0.03)),
        sphere("ShineR", "White", (0.08, 0.17, -0.05), (0.05, 0.05, 0.03)),
        sphere("Leaf", "Leaf", (0.1, 0.48, 0.0), (0.2, 0.04, 0.1), (0, 0, -20)),
    ] + stems


def ice_cream():
    return [
        part("Cone", "cone", "Waffle", (0, 0.2, 0), (0.3, 0.4, 0.3), (180, 0, 0)),
        sphere("Drip", "Pink", (0, 0.42, 0), (0.38, 0.12, 0.38)),
        sphere("Scoop", "Pink", (0, 0.52, 0), 0.36),
        sphere("Cherry", "Red", (0.02, 0.72, -0.02), 0.1),
    ]


def strawberry():
    seeds = []
    for i, (h, a) in enumerate(((0.28, -90), (0.28, -130), (0.28, -50), (0.18, -110), (0.18, -70),
                                (0.36, -160), (0.36, -20), (0.36, -90))):
        r = 0.21 * h / 0.45 + 0.004
        seeds.append(sphere(f"Seed{i}", "Yellow", (round(r * math.cos(math.radians(a)), 4), round(0.025 + h, 4),
                                                    round(r * math.sin(math.radians(a)), 4)), 0.035))
    sepals = [sphere(f"Sepal{i}", "Leaf", (round(0.1 * math.cos(math.radians(a)), 4), 0.575,
                                           round(0.1 * math.sin(math.radians(a)), 4)), (0.2, 0.035, 0.08), (0, -a, 0))
              for i, a in enumerate(range(18, 360, 72))]
    return sepals + [
        part("Body", "cone", "Red", (0, 0.25, 0), (0.42, 0.45, 0.42), (180, 0, 0)),
        sphere("Shoulder", "Red", (0, 0.47, 0), (0.42, 0.2, 0.42)),
        part("Stalk", "cylinder", "Green", (0, 0.63, 0), (0.045, 0.05, 0.045)),
    ] + seeds


def carrot():
    leaves = [part(f"Leaf{i}", "cone", "Leaf", (0.42, 0.11 + dy, dz), (0.09, 0.26, 0.06), (0, yaw, -90 + pitch))
              for i, (dy, dz, yaw, pitch) in enumerate(((0.02, 0.0, 0, 10), (0.0, 0.05, 25, -5), (0.0, -0.05, -25, -5)))]
    rings = [part(f"Ring{i}", "cylinder", "DarkRed", (x, 0.11, 0), (0.2 * s, 0.006, 0.2 * s), (0, 0, 90))
             for i, (x, s) in enumerate(((0.12, 0.82), (-0.02, 0.6), (-0.14, 0.4)))]
    body = part("Root", "cone", "Orange", (0, 0.11, 0), (0.22, 0.6, 0.22), (0, 0, 90))
    return [group("Carrot", [body] + rings + leaves, rot=(0, 35, 0))]


# --- toys ------------------------------------------------------------------

def dice():
    s = 0.46
    h = s / 2
    pip = []
    for i, (x, z) in enumerate(((0, 0), (-0.12, -0.12), (0.12, 0.12), (-0.12, 0.12), (0.12, -0.12))):
        pip.append(sphere(f"Top{i}", "Black", (x, s + 0.002, z), (0.08, 0.02, 0.08)))
    for i, (x, y) in enumerate(((-0.1, h + 0.1), (0.1, h - 0.1))):
        pip.append(sphere(f"Front{i}", "Black", (x, y, -h - 0.002), (0.08, 0.08, 0.02)))
    for i, (z, y) in enumerate(((-0.12, h + 0.12), (0, h), (0.12, h - 0.12))):
        pip.append(sphere(f"Side{i}", "Black", (h + 0.002, y, z), (0.02, 0.08, 0.08)))
    body = part("Cube", "rounded_slab", "White", (0, h, 0), (s, s, s))
    return [group("Die", [body] + pip, rot=(0, -20, 0))]


def beach_ball():
    bands = [sphere(f"Band{i}", c, (0, 0.25, 0), (0.514, 0.514, 0.26), (0, yaw, 0))
             for i, (c, yaw) in enumerate((("Red", 0), ("Blue", 60), ("Yellow", 120)))]
    return [sphere("Ball", "White", (0, 0.25, 0), 0.5), sphere("Cap", "White", (0, 0.5, 0), (0.1, 0.02, 0.1))] + bands


def duck():
    return [
        sphere("Body", "Yellow", (0, 0.17, 0.02), (0.46, 0.34, 0.56)),
        part("Tail", "cone", "Yellow", (0, 0.3, 0.27), (0.14, 0.16, 0.12), (45, 0, 0)),
        sphere("Head", "Yellow", (0, 0.42, -0.12), 0.3),
        part("Beak", "cone", "Orange", (0, 0.4, -0.3), (0.14, 0.16, 0.1), (-90, 0, 0)),
    ] + mirrored(lambda s: sphere("Eye" + "LR"[s > 0], "Black", (0.08 * s, 0.48, -0.245), 0.05)) \
      + mirrored(lambda s: sphere("Wing" + "LR"[s > 0], "Cheese", (0.21 * s, 0.2, 0.04), (0.08, 0.16, 0.26), (0, 0, -15 * s)))


def brick():
    studs = [part(f"Stud{i}", "cylinder", "Red", (x, 0.28, z), (0.11, 0.04, 0.11))
             for i, (x, z) in enumerate((x, z) for x in (-0.225, -0.075, 0.075, 0.225) for z in (-0.09, 0.09))]
    return [group("Brick", [part("Block", "box", "Red", (0, 0.12, 0), (0.6, 0.24, 0.36))] + studs, rot=(0, 15, 0))]


def spinning_top():
    return [
        part("Point", "cone", "Purple", (0, 0.15, 0), (0.5, 0.3, 0.5), (180, 0, 0)),
        part("Band", "cylinder", "Yellow", (0, 0.3, 0), (0.54, 0.03, 0.54)),
        sphere("Dome", "Purple", (0, 0.31, 0), (0.5, 0.2, 0.5)),
        part("Handle", "cylinder", "Yellow", (0, 0.46, 0), (0.07, 0.1, 0.07)),
        sphere("Knob", "Yellow", (0, 0.56, 0), 0.1),
    ]


def toy_car():
    wheels = [part(f"Wheel{i}", "cylinder", "Black", (x, 0.08, z), (0.16, 0.03, 0.16), (90, 0, 0),
                   children=[part("Hub", "cylinder", "Grey", (0, 0.01, 0), (0.45, 1.1, 0.45))])
              for i, (x, z) in enumerate(((-0.19, -0.17), (0.19, -0.17), (-0.19, 0.17), (0.19, 0.17)))]
    lights = mirrored(lambda s: sphere("Light" + "LR"[s > 0], "Yellow", (-0.31, 0.17, 0.1 * s), (0.03, 0.05, 0.06)))
    body = [
        part("Chassis", "rounded_slab", "Blue", (0, 0.16, 0), (0.64, 0.14, 0.34)),
        part("Cabin", "rounded_slab", "Blue", (0.03, 0.29, 0), (0.32, 0.16, 0.3)),
        part("Windows", "box", "Sky", (0.03, 0.3, 0), (0.26, 0.1, 0.31)),
        part("Windshield", "box", "Sky", (-0.02, 0.3, 0), (0.23, 0.1, 0.24)),
    ]
    return [group("Car", body + wheels + lights, rot=(0, -30, 0))]


# --- animals ---------------------------------------------------------------

HEAD = (0.5, 0.44, 0.46)
HEAD_Y = 0.24


def eyes(y=0.3, spread=0.1, z=-0.2, size=(0.07, 0.09, 0.05)):
    return mirrored(lambda s: sphere("Eye" + "LR"[s > 0], "Black", (spread * s, y, z), size))


def cheeks(color="Pink", y=0.2, spread=0.15, z=-0.185):
    return mirrored(lambda s: sphere("Cheek" + "LR"[s > 0], color, (spread * s, y, z), (0.08, 0.05, 0.03), (0, -30 * s, 0)))


def cat():
    ears = mirrored(lambda s: part("Ear" + "LR"[s > 0], "cone", "Orange", (0.15 * s, 0.5, 0), (0.17, 0.18, 0.11), (0, 0, -15 * s)))
    inner = mirrored(lambda s: part("InnerEar" + "LR"[s > 0], "cone", "Pink", (0.15 * s, 0.49, -0.035), (0.09, 0.12, 0.04), (0, 0, -15 * s)))
    stripes = [part(f"Stripe{i}", "box", "DeepOrange", (x, 0.44, -0.1), (0.035, 0.04, 0.1), (30, 0, 0))
               for i, x in enumerate((-0.06, 0, 0.06))]
    return [sphere("Head", "Orange", (0, HEAD_Y, 0), HEAD),
            sphere("Muzzle", "White", (0, 0.18, -0.19), (0.2, 0.12, 0.1)),
            sphere("Nose", "Pink", (0, 0.215, -0.24), (0.06, 0.04, 0.04))] + ears + inner + stripes + eyes() + cheeks()


def panda():
    ears = mirrored(lambda s: sphere("Ear" + "LR"[s > 0], "Black", (0.17 * s, 0.44, 0.02), 0.16))
    patches = mirrored(lambda s: sphere("Patch" + "LR"[s > 0], "Black", (0.1 * s, 0.27, -0.195), (0.12, 0.15, 0.05), (0, 0, 25 * s)))
    shine = mirrored(lambda s: sphere("Shine" + "LR"[s > 0], "White", (0.09 * s, 0.285, -0.222), (0.04, 0.04, 0.02)))
    return [sphere("Head", "White", (0, HEAD_Y, 0), HEAD),
            sphere("Nose", "Black", (0, 0.2, -0.23), (0.08, 0.05, 0.05))] + ears + patches + shine + cheeks()


def pig():
    ears = mirrored(lambda s: part("Ear" + "LR"[s > 0], "cone", "DeepPink", (0.17 * s, 0.46, -0.02), (0.14, 0.14, 0.08), (-20, 0, -30 * s)))
    nostrils = mirrored(lambda s: sphere("Nostril" + "LR"[s > 0], "DarkRed", (0.04 * s, 0.2, -0.273), (0.035, 0.05, 0.02)))
    return [sphere("Head", "Pink", (0, HEAD_Y, 0), HEAD),
            part("Snout", "cylinder", "DeepPink", (0, 0.2, -0.23), (0.2, 0.04, 0.16), (90, 0, 0))] \
        + ears + nostrils + eyes(y=0.31, spread=0.11, z=-0.19, size=0.06)


def frog():
    bumps = mirrored(lambda s: sphere("EyeBump" + "LR"[s > 0], "Green", (0.14 * s, 0.36, -0.06), 0.18))
    whites = mirrored(lambda s: sphere("EyeWhite" + "LR"[s > 0], "White", (0.14 * s, 0.38, -0.12), 0.12))
    pupils = mirrored(lambda s: sphere("Pupil" + "LR"[s > 0], "Black", (0.14 * s, 0.39, -0.175), (0.06, 0.07, 0.03)))
    return [sphere("Body", "Green", (0, 0.18, 0), (0.56, 0.36, 0.5)),
            sphere("Belly", "Leaf", (0, 0.12, -0.14), (0.38, 0.16, 0.24)),
            part("Mouth", "box", "DarkGreen", (0, 0.175, -0.238), (0.2, 0.018, 0.02))] \
        + bumps + whites + pupils + cheeks(y=0.2, spread=0.18, z=-0.2)


def bear():
    ears = mirrored(lambda s: sphere("Ear" + "LR"[s > 0], "Brown", (0.18 * s, 0.44, 0.0), 0.16))
    inner = mirrored(lambda s: sphere("InnerEar" + "LR"[s > 0], "Tan", (0.18 * s, 0.44, -0.07), (0.09, 0.09, 0.04)))
    return [sphere("Head", "Brown", (0, HEAD_Y, 0), HEAD),
            sphere("Muzzle", "Tan", (0, 0.19, -0.19), (0.22, 0.16, 0.12)),
            sphere("Nose", "Black", (0, 0.225, -0.25), (0.08, 0.05, 0.05))] \
        + ears + inner + eyes(y=0.3, spread=0.1, z=-0.2, size=0.06)


def chick():
    tuft = [part(f"Tuft{i}", "cone", "Yellow", (x, 0.49, 0), (0.06, 0.12, 0.06), (0, 0, r))
            for i, (x, r) in enumerate(((-0.025, 20), (0.025, -20)))]
    wings = mirrored(lambda s: sphere("Wing" + "LR"[s > 0], "Cheese", (0.22 * s, 0.2, 0.0), (0.08, 0.16, 0.2), (0, 0, -20 * s)))
    return [sphere("Body", "Yellow", (0, 0.23, 0), 0.46),
            part("Beak", "cone", "Orange", (0, 0.22, -0.25), (0.1, 0.12, 0.08), (-90, 0, 0))] \
        + tuft + wings + eyes(y=0.29, spread=0.09, z=-0.2, size=0.06) + cheeks(y=0.21, spread=0.14, z=-0.19)


SETS = {
    "Food": [("Burger", burger), ("Donut", donut), ("Cherries", cherries),
             ("IceCream", ice_cream), ("Strawberry", strawberry), ("Carrot", carrot)],
    "Toys": [("Dice", dice), ("BeachBall", beach_ball), ("Duck", duck),
             ("Brick", brick), ("SpinningTop", spinning_top), ("Car", toy_car)],
    "Animals": [("Cat", cat), ("Panda", panda), ("Pig", pig),
                ("Frog", frog), ("Bear", bear), ("Chick", chick)],
}


def key_cap(set_name, figure_name, figure, x, z):
    return group(f"Cap_{figure_name}", [
        part("Skirt", "rounded_slab", f"{set_name}Skirt", (0, 0.17, 0), (0.92, 0.34, 0.92)),
        part("Face", "rounded_slab", f"{set_name}Face", (0, 0.36, 0), (0.76, 0.12, 0.76)),
        group("Figure", figure(), pos=(0, FACE_Y, 0)),
    ], pos=(x, 0, z))


def key_cap_set(set_name):
    caps = []
    for i, (figure_name, figure) in enumerate(SETS[set_name]):
        col, row = i % 3, i // 3
        caps.append(key_cap(set_name, figure_name, figure, round((col - 1) * PITCH, 4), round((0.5 - row) * PITCH, 4)))
    return {"name": f"KeyCaps_{set_name}", "children": caps}


def used_colors(node, found):
    for comp in node.get("components", []):
        for m in comp.get("_materials", []):
            found.add(m.split(":", 1)[1])
    for child in node.get("children", []):
        used_colors(child, found)
    return found


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def generate(assets_dir):
    made, materials = [], set()
    for set_name in SETS:
        prefab = key_cap_set(set_name)
        rel = f"prefabs/skins/KeyCaps_{set_name}.json"
        write_json(os.path.join(assets_dir, rel), prefab)
        made.append(rel)
        used_colors(prefab, materials)
    for name in sorted(materials):
        color = name[len("Keyboard_Cap"):]
        rel = f"materials/{name}.json"
        write_json(os.path.join(assets_dir, rel), {
            "shader": "Standard", "color": PALETTE[color] + "ff",
            "floats": {"_Glossiness": GLOSS.get(color, DEFAULT_GLOSS)}})
        made.append(rel)
    return made
