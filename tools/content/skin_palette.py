"""Colours of the keyboard skins, shared by their materials and shop images.

Each skin is a trio: light main key caps (dark legends, the skin catalogue's
main text colour), saturated secondary caps (modifiers, white legends) and
a deep body of the same hue family so the caps pop against it. The legend
colours repeat the catalogue's text colours so the shop picture matches
what the keyboard shows in play.
"""

SKINS = [
    # name,     main key,  sub key,   body,      main text, sub text
    ("Default", "#f4f3ee", "#c8ced8", "#3b4150", "#2b2b2b", "#2b2b2b"),
    ("Pink",    "#ffd4e5", "#f2558f", "#a3285e", "#5a1f3b", "#ffffff"),
    ("Blue1",   "#cfe8ff", "#2f86ea", "#1c4b8f", "#123154", "#ffffff"),
    ("Green1",  "#d5f5c8", "#38b857", "#1d6b39", "#1c3f21", "#ffffff"),
    ("Purple1", "#e6d9ff", "#8a5cf2", "#4a2b91", "#2e1a4d", "#ffffff"),
    ("Orange1", "#ffe3c2", "#ff8a26", "#c0501a", "#4d250c", "#ffffff"),
    ("Red1",    "#ffd6d2", "#e8383d", "#8f1d24", "#4a1014", "#ffffff"),
    ("Gold1",   "#fff2c4", "#f2b21b", "#8a5a12", "#4a3208", "#ffffff"),
]


def skin_names():
    return [s[0] for s in SKINS]
