"""Materials of the keyboard skins: Keyboard_<Skin>_MainKey/_SubKey/_Body."""
import json
import os

from skin_palette import SKINS

# Caps read slightly glossy (plastic), the body stays matte so it recedes.
KEY_GLOSS = 0.35
BODY_GLOSS = 0.12


def material(color, gloss):
    return {"shader": "Standard", "color": color + "ff", "floats": {"_Glossiness": gloss}}


def write_material(materials_dir, name, data):
    with open(os.path.join(materials_dir, name + ".json"), "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def generate(assets_dir):
    out = os.path.join(assets_dir, "materials")
    made = []
    for name, main, sub, body, _, _ in SKINS:
        for part, color, gloss in (("MainKey", main, KEY_GLOSS), ("SubKey", sub, KEY_GLOSS),
                                   ("Body", body, BODY_GLOSS)):
            file_name = f"Keyboard_{name}_{part}"
            write_material(out, file_name, material(color, gloss))
            made.append(f"materials/{file_name}.json")
    return made
