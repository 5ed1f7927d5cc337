"""The runner's skins: the materials of their body parts, their hats and
accessories (built from the renderer's primitives), and the models the skin
preview films.

  materials/Skin_<Skin>_{Shirt,Pants,Cap}.json, materials/Skin_Accessory*.json
  prefabs/skins/Accessory_<Name>.json
  prefabs/skins/SkinModel.json      (the player's model without its physics)
  prefabs/skins/SkinPortrait.json   (a model and the camera of its shop picture)

The preview model is copied from prefabs/player/Player.json, so re-running
this after the player's model changes keeps the two alike.
"""
import copy
import json
import os

# The preview rig's layer: only the preview cameras draw it.
PREVIEW_LAYER = 11

# name: shirt, trousers, cap colour (None keeps the model's own), cap shown
LOOKS = {
    "Default": (None, None, None, True),
    "Pink":    ("#ff5c9e", "#fff0f6", "#ffffff", True),
    "Blue1":   ("#2f86ea", "#1b2f5e", "#2f86ea", True),
    "Green1":  ("#38b857", "#e8d9a8", "#38b857", True),
    "Purple1": ("#8a5cf2", "#2e1a4d", None, False),
    "Orange1": ("#ff8a26", "#3d5a8a", None, False),
    "Red1":    ("#e8383d", "#1f1f28", None, False),
    "Gold1":   ("#f2b21b", "#1f1f28", None, False),
}

ACCESSORY_COLORS = {
    "White": "#ffffff", "Pink": "#ff8fb8", "Black": "#23232b", "Grey": "#9aa3b5",
    "Red": "#ff4d4d", "Yellow": "#ffd23f", "Purple": "#6b3fd6", "Gold": "#ffc928",
    "Gem": "#3fd6ff",
}


def part(name, mesh, material, position, scale, rotation=None):
    t = {"position": position, "scale": scale}
    if rotation:
        t["rotation"] = rotation
    return {"name": name, "transform": t,
            "components": [{"type": "MeshRenderer", "_mesh": "mesh:" + mesh,
                            "_materials": ["material:Skin_Accessory" + material]}]}


# Local to the head (its centre; the face sphere reaches 0.21 up).
ACCESSORIES = {
    "BunnyEars": [
        part("EarL", "capsule", "White", [-0.09, 0.3, -0.02], [0.08, 0.16, 0.05], [0, 0, 12]),
        part("EarR", "capsule", "White", [0.09, 0.3, -0.02], [0.08, 0.16, 0.05], [0, 0, -12]),
        part("InnerL", "capsule", "Pink", [-0.09, 0.3, 0.004], [0.045, 0.12, 0.02], [0, 0, 12]),
        part("InnerR", "capsule", "Pink", [0.09, 0.3, 0.004], [0.045, 0.12, 0.02], [0, 0, -12]),
    ],
    "Headphones": [
        part("Band", "box", "Black", [0, 0.23, 0], [0.5, 0.05, 0.07]),
        part("CupL", "cylinder", "Red", [-0.23, 0.02, 0], [0.14, 0.05, 0.14], [0, 0, 90]),
        part("CupR", "cylinder", "Red", [0.23, 0.02, 0], [0.14, 0.05, 0.14], [0, 0, 90]),
    ],
    "Propeller": [
        part("Stem", "cylinder", "Yellow", [0, 0.29, 0], [0.03, 0.05, 0.03]),
        part("BladeA", "box", "Red", [0, 0.34, 0], [0.36, 0.015, 0.06], [0, 20, 0]),
        part("BladeB", "box", "Yellow", [0, 0.345, 0], [0.06, 0.015, 0.36], [0, 20, 0]),
    ],
    "WizardHat": [
        part("Brim", "cylinder", "Purple", [0, 0.15, 0], [0.5, 0.02, 0.5]),
        part("Cone", "cone", "Purple", [0, 0.34, 0], [0.32, 0.38, 0.32], [-8, 0, 0]),
        part("Star", "sphere", "Yellow", [0, 0.3, 0.13], [0.06, 0.06, 0.03]),
    ],
    "HardHat": [
        part("Dome", "sphere", "Yellow", [0, 0.14, 0], [0.46, 0.32, 0.48]),
        part("Brim", "cylinder", "Yellow", [0, 0.1, 0.03], [0.52, 0.02, 0.56]),
        part("Ridge", "box", "Yellow", [0, 0.3, 0], [0.06, 0.03, 0.4]),
    ],
    "Crown": [
        part("Band", "cylinder", "Gold", [0, 0.24, 0], [0.36, 0.09, 0.36]),
        part("SpikeF", "cone", "Gold", [0, 0.36, 0.13], [0.09, 0.14, 0.09]),
        part("SpikeB", "cone", "Gold", [0, 0.36, -0.13], [0.09, 0.14, 0.09]),
        part("SpikeL", "cone", "Gold", [-0.13, 0.36, 0], [0.09, 0.14, 0.09]),
        part("SpikeR", "cone", "Gold", [0.13, 0.36, 0], [0.09, 0.14, 0.09]),
        part("Gem", "sphere", "Gem", [0, 0.25, 0.18], [0.06, 0.06, 0.03]),
    ],
    "TopHat": [
        part("Brim", "cylinder", "Black", [0, 0.17, 0], [0.5, 0.02, 0.5]),
        part("Crown", "cylinder", "Black", [0, 0.32, 0], [0.3, 0.15, 0.3]),
        part("Band", "cylinder", "Gold", [0, 0.21, 0], [0.31, 0.03, 0.31]),
    ],
}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


def material(color):
    return {"shader": "Standard", "color": color + "ff"}


def strip_physics(node):
    """The player's model as a picture: no bodies, colliders or ragdoll."""
    node = copy.deepcopy(node)
    keep = {"MeshRenderer", "Animator"}
    node["components"] = [c for c in node.get("components", []) if c.get("type") in keep]
    for c in node["components"]:
        if c["type"] == "Animator":
            # A happy loop, with no idle variants drawn from the shared random generator.
            c["controller"] = "SkinPreview"
        # Blob shadows fall on a course; the preview has none.
        c.pop("_blobShadow", None)
    node["layer"] = PREVIEW_LAYER
    node["children"] = [strip_physics(c) for c in node.get("children", [])]
    if not node["children"]:
        del node["children"]
    return node


def renderers_by_material(node, path, found):
    for c in node.get("components", []):
        if c.get("type") == "MeshRenderer":
            for m in c.get("_materials", []):
                found.setdefault(m, []).append(path)
    for child in node.get("children", []):
        renderers_by_material(child, (path + "/" if path else "") + child["name"], found)


def wearer(model, prefix):
    found = {}
    renderers_by_material(model, "", found)
    at = lambda p: "@" + prefix + p  # noqa: E731
    pick = lambda *names: [at(p) for n in names for p in found.get("material:" + n, [])]  # noqa: E731
    return {
        "type": "SkinWearer",
        "_shirtRenderers": pick("Player_Body", "Player_BodyCreative"),
        "_pantsRenderers": pick("Player_Pants"),
        "_capRenderers": pick("Player_Cap", "Player_CapCreative"),
        "_accessoryMount": at("Body/Head"),
    }


def player_model(assets, name):
    with open(os.path.join(assets, "prefabs", "player", name + ".json")) as f:
        player = json.load(f)
    character = next(c for c in player["children"] if c["name"] == "Character")
    return player, character, next(c for c in character["children"] if c["name"] == "Model")


def generate(assets):
    made = []
    for name, (shirt, pants, cap, _) in LOOKS.items():
        for part_name, color in (("Shirt", shirt), ("Pants", pants), ("Cap", cap)):
            if color:
                write(os.path.join(assets, "materials", f"Skin_{name}_{part_name}.json"), material(color))
                made.append(f"materials/Skin_{name}_{part_name}.json")
    for name, color in ACCESSORY_COLORS.items():
        write(os.path.join(assets, "materials", f"Skin_Accessory{name}.json"), material(color))
        made.append(f"materials/Skin_Accessory{name}.json")
    for name, parts in ACCESSORIES.items():
        write(os.path.join(assets, "prefabs", "skins", f"Accessory_{name}.json"),
              {"name": name, "children": parts})
        made.append(f"prefabs/skins/Accessory_{name}.json")

    _, _, model = player_model(assets, "Player")
    preview = strip_physics(model)
    preview["name"] = "SkinModel"
    preview["components"].append(dict(wearer(model, ""), _followSave=False))
    write(os.path.join(assets, "prefabs", "skins", "SkinModel.json"), preview)
    made.append("prefabs/skins/SkinModel.json")
    portrait = {
        "name": "SkinPortrait",
        "layer": PREVIEW_LAYER,
        "components": [{"type": "SkinPortrait", "_wearer": "@Model", "_camera": "@Camera"}],
        "children": [
            {"prefab": "skins/SkinModel", "name": "Model",
             "transform": {"rotation": [0, 155, 0]}},
            {"name": "Camera", "layer": PREVIEW_LAYER,
             "transform": {"position": [0, 1.15, -3.9], "rotation": [4, 0, 0]},
             "components": [{"type": "Camera", "_clearFlags": 1, "_backgroundColor": [0, 0, 0, 0],
                             "_cullingMask": 1 << PREVIEW_LAYER, "_fieldOfView": 32.0,
                             "_nearClipPlane": 0.1, "_farClipPlane": 12.0}],
             "active": True},
        ],
    }
    write(os.path.join(assets, "prefabs", "skins", "SkinPortrait.json"), portrait)
    made.append("prefabs/skins/SkinPortrait.json")
    return made


def player_wearer(assets, name):
    """The wearer the player template carries on its model."""
    _, _, model = player_model(assets, name)
    return dict(wearer(model, "Character/Model/"), _followSave=True)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for rel in generate(os.path.join(here, "..", "..", "assets")):
        print(rel)
