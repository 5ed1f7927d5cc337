#!/usr/bin/env python3
"""Writes the skin, flag and biome-badge content the catalogues name:

  materials/Keyboard_<Skin>_{MainKey,SubKey,Body}.json, materials/Keyboard_Cap*.json
  sprites/skins/Keyboard_<Skin>.png, sprites/flags/<code>.png,
  sprites/biome/Progress_<Biome>.png, prefabs/skins/KeyCaps_<Set>.json,
  and the runner's skins (runner_skins.py)

Usage: python3 tools/content/generate_skin_content.py [assets dir]
(the assets dir defaults to the repository's assets/). Output is
deterministic, so re-running it leaves an unchanged tree unchanged.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

import biome_sprites  # noqa: E402
import flag_sprites  # noqa: E402
import keyboard_materials  # noqa: E402
import keyboard_sprites  # noqa: E402
import keycap_prefabs  # noqa: E402
import runner_skins  # noqa: E402
import skin_icons  # noqa: E402


def main(argv):
    assets = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "..", "assets"))
    if not os.path.isdir(os.path.join(assets, "config")):
        print(f"not an assets folder (no config/): {assets}", file=sys.stderr)
        return 1
    made = []
    for module in (keyboard_materials, keyboard_sprites, flag_sprites, biome_sprites, keycap_prefabs, runner_skins, skin_icons):
        made += module.generate(assets)
    for rel in made:
        print(rel)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
