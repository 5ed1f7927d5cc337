#!/usr/bin/env python3
"""Writes the debug tools' content: the debug window (inside prefabs/ui/UIRoot.json),
its button and the language button (prefabs/ui/debug/) and the three debug
scenes (scenes/).

The layouts are long runs of near-identical rows, so they are described here
once and written out; edit this file and run it again rather than the JSON.

    tools/content/debug_ui_prefabs.py [assets folder]
"""
import json
import os
import sys

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")

# Reference screen 1080 x 1920; rows sized for a finger on a 540 x 960 phone.
ROW = 104
GAP = 14
MARGIN = 36
TEXT = "#ffffffff"
DIM_TEXT = "#c9c2f0ff"
OUTLINE = "#1b1040ff"
PANEL = "#241d4af2"
CONTENT = "#4a3a8cff"
TAB_OFF = "#3b3272ff"
FIELD = "#ffffffff"
FIELD_TEXT = "#2b1055ff"
TRANSPARENT = "#00000000"


# ---- building blocks ---------------------------------------------------------


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "_anchorMin": list(amin), "_anchorMax": list(amax),
            "_anchoredPosition": list(pos), "_sizeDelta": list(size), "_pivot": list(pivot)}


def stretch(inset=0):
    return rect((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset))


def node(name, rt, components=(), children=(), active=True):
    n = {"name": name, "layer": "UI", "components": [rt] + list(components)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def image(color="#ffffffff", sprite=None, sliced=False, raycast=False):
    c = {"type": "Image", "_color": color, "_raycastTarget": raycast}
    if sprite:
        c["_sprite"] = "sprite:" + sprite
    if sliced:
        c["_type"] = "Sliced"
    return c


def shaped(color, radii, raycast=False):
    return {"type": "ShapedImage", "_color": color, "_raycastTarget": raycast, "_cornerRadii": list(radii)}


def label(text, size=44, color=TEXT, align="MiddleLeft", outline=0, min_size=None):
    return {"type": "Label", "_text": text, "_fontSize": size, "_color": color, "_alignment": align,
            "_outlineWidth": outline, "_outlineColor": OUTLINE, "_raycastTarget": False,
            "_enableAutoSizing": True, "_fontSizeMin": min_size or max(20, size // 2), "_fontSizeMax": size}


def text_node(name, text, rt, size=44, color=TEXT, align="MiddleLeft", outline=0):
    return node(name, rt, [label(text, size, color, align, outline)])


def tinted_button(path):
    return {"type": "Button", "_transition": "ColorTint", "_targetGraphic": "@" + path}


class Column:
    """Rows placed downwards from the top of their parent, full width."""

    def __init__(self, path, top=0, inset=0):
        self.path = path
        self.y = -top
        self.inset = inset
        self.nodes = []

    def row_rect(self, height):
        rt = rect((0, 1), (1, 1), (0, self.y), (-2 * self.inset, height), (0.5, 1))
        self.y -= height + GAP
        return rt

    def add(self, n):
        self.nodes.append(n)
        return n

    def child(self, name):
        return f"{self.path}/{name}" if self.path else name


def button(path, name, text, rt, sprite="ui/button_blue", size=42):
    full = f"{path}/{name}" if path else name
    return node(name, rt, [image(sprite=sprite, sliced=True, raycast=True), tinted_button(full)],
                [text_node("Label", text, stretch(16), size, align="MiddleCenter", outline=3)])


def switch(path, name, on, rt):
    """A toggle drawn as the settings window's switch: the 'on' picture over the 'off' one."""
    full = f"{path}/{name}"
    return node(name, rt, [image(sprite="ui/switch_off", raycast=True),
                           {"type": "Toggle", "_isOn": on, "_graphic": f"@{full}/On"}],
                [node("On", stretch(), [image(sprite="ui/switch_on")])])


def toggle_row(col, name, text, on=True):
    path = col.child(name)
    return col.add(node(name, col.row_rect(ROW), [], [
        text_node("Label", text, rect((0, 0), (1, 1), (-100, 0), (-200, 0))),
        switch(path, "Toggle", on, rect((1, 0.5), (1, 0.5), (0, 0), (180, 96), (1, 0.5))),
    ]))


def slider(path, name, rt, lo, hi, value, fill="ui/bar_fill"):
    full = f"{path}/{name}"
    return node(name, rt, [
        image(TRANSPARENT, raycast=True),
        {"type": "Slider", "_fillRect": f"@{full}/Track/Fill", "_handleRect": f"@{full}/Track/Handle",
         "_minValue": lo, "_maxValue": hi, "_value": value},
    ], [
        node("Track", rect((0, 0.5), (1, 0.5), (0, 0), (-60, 36)), [image(sprite="ui/bar_back", sliced=True)], [
            node("Fill", rect((0, 0), (0.5, 1)), [image(sprite=fill, sliced=True)]),
            node("Handle", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (76, 76)), [image(sprite="ui/button_round")]),
        ]),
    ])


def slider_row(col, name, text, lo, hi, value, shows_value=True):
    path = col.child(name)
    children = [text_node("Label", text, rect((0, 0), (0, 1), (0, 0), (260, 0), (0, 0.5)), 38)]
    if shows_value:
        children += [slider(path, "Slider", rect((0, 0), (1, 1), (40, 0), (-440, 0)), lo, hi, value),
                     text_node("Value", "0.0", rect((1, 0), (1, 1), (0, 0), (150, 0), (1, 0.5)), 40,
                               align="MiddleRight")]
    else:
        children.append(slider(path, "Slider", rect((0, 0), (1, 1), (130, 0), (-260, 0)), lo, hi, value))
    return col.add(node(name, col.row_rect(ROW), [], children))


def input_field(path, name, rt, placeholder, content="Standard", limit=0):
    full = f"{path}/{name}"
    return node(name, rt, [
        shaped(FIELD, (18, 18, 18, 18), raycast=True),
        {"type": "InputField", "_textComponent": f"@{full}/Text", "_placeholder": f"@{full}/Placeholder",
         "_contentType": content, "_characterLimit": limit},
    ], [
        text_node("Placeholder", placeholder, stretch(24), 38, "#9a93b8ff"),
        text_node("Text", "", stretch(24), 38, FIELD_TEXT),
    ])


def dropdown(path, name, rt):
    full = f"{path}/{name}"
    item = f"{full}/Template/Item"
    return node(name, rt, [
        shaped(FIELD, (18, 18, 18, 18), raycast=True),
        {"type": "Dropdown", "_captionText": f"@{full}/Caption", "_template": f"@{full}/Template",
         "_itemText": f"@{item}/ItemLabel"},
    ], [
        text_node("Caption", "", rect((0, 0), (1, 1), (-30, 0), (-110, 0)), 40, FIELD_TEXT),
        text_node("Arrow", "v", rect((1, 0), (1, 1), (-20, 0), (60, 0), (1, 0.5)), 40, FIELD_TEXT, "MiddleCenter"),
        node("Template", rect((0, 0), (1, 0), (0, -6), (0, ROW), (0.5, 1)), [], [
            node("Item", rect((0, 1), (1, 1), (0, 0), (0, ROW), (0.5, 1)), [
                shaped("#e9e4ffff", (0, 0, 0, 0), raycast=True),
                {"type": "Toggle", "_graphic": f"@{item}/Check"},
            ], [
                node("Check", rect((0, 0), (0, 1), (0, 0), (14, 0), (0, 0.5)), [image("#6a2cd8ff")]),
                text_node("ItemLabel", "", stretch(30), 40, FIELD_TEXT),
            ]),
        ]),
    ])


def header(col, name, text):
    return col.add(text_node(name, text, col.row_rect(64), 36, DIM_TEXT, "LowerLeft"))


# ---- the debug window --------------------------------------------------------

TABS = [("General", "General"), ("Object", "Object"), ("UI", "UI"), ("Camera", "Camera")]
FIELD_STEM = {"General": "general", "Object": "object", "UI": "ui", "Camera": "camera"}


def general_view(path):
    col = Column(path, top=MARGIN, inset=MARGIN)
    header(col, "PresetHeader", "Presets")
    col.add(dropdown(path, "PresetDropdown", col.row_rect(ROW)))
    col.add(node("NameRow", col.row_rect(ROW), [], [
        input_field(f"{path}/NameRow", "PresetNameInput", rect((0, 0), (1, 1), (-150, 0), (-300, 0)), "New preset name",
                    limit=24),
        button(f"{path}/NameRow", "CreateButton", "Create", rect((1, 0), (1, 1), (0, 0), (280, 0), (1, 0.5)),
               "ui/button_green"),
    ]))
    col.add(node("PresetButtons", col.row_rect(ROW), [], [
        button(f"{path}/PresetButtons", "OverwriteButton", "Overwrite", rect((0, 0), (0.5, 1), (-GAP // 2, 0),
               (-GAP, 0), (1, 0.5)), "ui/button_blue"),
        button(f"{path}/PresetButtons", "DeleteButton", "Delete", rect((0.5, 0), (1, 1), (GAP // 2, 0), (-GAP, 0),
               (0, 0.5)), "ui/button_orange"),
    ]))
    col.add(text_node("PresetMessage", "", col.row_rect(72), 40, TEXT, "MiddleCenter", 3))
    header(col, "LanguageHeader", "Language")
    col.add(dropdown(path, "LanguageDropdown", col.row_rect(ROW)))
    header(col, "CoinHeader", "Coin balance")
    col.add(input_field(path, "CoinInput", col.row_rect(ROW), "Type a balance, then Enter", "IntegerNumber", 10))
    header(col, "DataHeader", "Data")
    col.add(button(path, "UnlockSkinsButton", "Unlock all skins", col.row_rect(ROW)))
    col.add(button(path, "ResetDataButton", "Delete all data", col.row_rect(ROW), "ui/button_orange"))
    component = {
        "type": "DebugGeneralView",
        "_presetNameInput": f"@{path}/NameRow/PresetNameInput",
        "_presetDropdown": f"@{path}/PresetDropdown",
        "_presetOperationMessage": f"@{path}/PresetMessage",
        "_langDropdown": f"@{path}/LanguageDropdown",
        "_coinValueInput": f"@{path}/CoinInput",
        "_createPresetButton": f"@{path}/NameRow/CreateButton",
        "_overwritePresetButton": f"@{path}/PresetButtons/OverwriteButton",
        "_deletePresetButton": f"@{path}/PresetButtons/DeleteButton",
        "_unlockAllSkinButton": f"@{path}/UnlockSkinsButton",
        "_resetAllDataButton": f"@{path}/ResetDataButton",
    }
    return component, col.nodes


def color_row(col, name, text):
    path = col.child(name)
    return col.add(node(name, col.row_rect(ROW), [], [
        text_node("Label", text, rect((0, 0), (1, 1), (-170, 0), (-340, 0))),
        node("Swatch", rect((1, 0), (1, 1), (0, 0), (320, 0), (1, 0.5)), [
            shaped("#ffffffff", (18, 18, 18, 18), raycast=True), tinted_button(f"{path}/Swatch"),
            {"type": "DebugColorPreviewButton", "_buttonImage": f"@{path}/Swatch/Color", "_hexLabel": f"@{path}/Swatch/Hex"},
        ], [
            node("Color", rect((0, 0), (0, 1), (8, 0), (110, -16), (0, 0.5)), [image("#ffffffff")]),
            text_node("Hex", "", rect((0, 0), (1, 1), (60, 0), (-140, 0)), 38, FIELD_TEXT, "MiddleCenter"),
        ]),
    ]))


def reset_row(col, name, text):
    return col.add(button(col.path, name, text, col.row_rect(ROW - 10), "ui/button_blue", 36))


def color_picker(path):
    name = "ColorPicker"
    full = f"{path}/{name}"
    col = Column(full, top=30, inset=30)
    col.add(node("Top", col.row_rect(ROW), [], [
        node("Preview", rect((0, 0), (0, 1), (0, 0), (180, 0), (0, 0.5)), [shaped("#ffffffff", (18, 18, 18, 18))]),
        text_node("Hex", "", rect((0, 0), (1, 1), (40, 0), (-420, 0)), 44, TEXT, "MiddleCenter", 3),
        button(f"{full}/Top", "CloseButton", "Done", rect((1, 0), (1, 1), (0, 0), (200, 0), (1, 0.5)),
               "ui/button_green"),
    ]))
    for key, text in (("Hue", "Hue"), ("Saturation", "Saturation"), ("Value", "Brightness")):
        slider_row(col, key, text, 0, 1, 1, shows_value=False)
    height = 30 + 4 * (ROW + GAP) + 16
    picker = node(name, rect((0, 0), (1, 0), (0, 0), (0, height), (0.5, 0)), [
        shaped("#15112eff", (28, 28, 28, 28), raycast=True),
        {"type": "ColorPicker", "_hueSlider": f"@{full}/Hue/Slider", "_saturationSlider": f"@{full}/Saturation/Slider",
         "_valueSlider": f"@{full}/Value/Slider", "_preview": f"@{full}/Top/Preview", "_hexLabel": f"@{full}/Top/Hex"},
    ], col.nodes)
    return picker, f"{full}/Top/CloseButton"


def object_view(path):
    col = Column(path, top=MARGIN, inset=MARGIN)
    header(col, "SkyHeader", "Sky (tap a colour to pick)")
    color_row(col, "SkyTop", "Top")
    color_row(col, "SkyEquator", "Horizon")
    color_row(col, "SkyBottom", "Bottom")
    reset_row(col, "SkyReset", "Biome sky")
    header(col, "FogHeader", "Fog")
    toggle_row(col, "Fog", "Fog on")
    color_row(col, "FogColor", "Fog colour")
    reset_row(col, "FogReset", "Biome fog colour")
    header(col, "SceneryHeader", "Scenery")
    toggle_row(col, "Env", "Background scenery")
    reset_row(col, "EnvReset", "Show scenery")
    picker, close = color_picker(path)
    col.add(picker)
    component = {
        "type": "DebugObjectView",
        "_colorPicker": f"@{path}/ColorPicker",
        "_skyBoxTopColorButton": f"@{path}/SkyTop/Swatch",
        "_skyBoxEquatorColorButton": f"@{path}/SkyEquator/Swatch",
        "_skyBoxBottomColorButton": f"@{path}/SkyBottom/Swatch",
        "_enableFogToggle": f"@{path}/Fog/Toggle",
        "_fogColorButton": f"@{path}/FogColor/Swatch",
        "_showEnvToggle": f"@{path}/Env/Toggle",
        # Clear: the biome's own colours until a colour is picked.
        "_defaultSkyboxTopColor": TRANSPARENT,
        "_defaultSkyboxEquatorColor": TRANSPARENT,
        "_defaultSkyboxBottomColor": TRANSPARENT,
        "_defaultFogColor": TRANSPARENT,
        "_closePickerButton": f"@{close}",
        "_envResetButton": f"@{path}/EnvReset",
        "_skyboxResetButton": f"@{path}/SkyReset",
        "_fogResetButton": f"@{path}/FogReset",
    }
    return component, col.nodes


UI_ROWS = [("_settingsToggle", "Settings", "Settings button"), ("_coinToggle", "Coin", "Coin balance"),
           ("_currentLevelToggle", "CurrentLevel", "Level number"), ("_upgradesToggle", "Upgrades", "Upgrade buttons"),
           ("_skinShopToggle", "SkinShop", "Skin shop button"), ("_navToggle", "Navigation", "Steering hint"),
           ("_onboardingToggle", "Onboarding", "Onboarding texts"), ("_stackPointToggle", "StackPoint", "Stack point"),
           ("_praiseToggle", "Praise", "Praise texts"), ("_coinPickToggle", "CoinPick", "Coin pick texts"),
           ("_failUIToggle", "FailUI", "Failure window"), ("_endUIToggle", "EndUI", "Result window")]


def ui_view(path):
    col = Column(path, top=MARGIN, inset=MARGIN)
    rows = ROW - 22
    toggle_row(col, "AllUI", "All UI (master)")
    component = {"type": "DebugUIView", "_allUIToggle": f"@{path}/AllUI/Toggle"}
    for field, name, text in UI_ROWS:
        path_row = col.child(name)
        col.add(node(name, col.row_rect(rows), [], [
            text_node("Label", text, rect((0, 0), (1, 1), (-90, 0), (-180, 0)), 40),
            switch(path_row, "Toggle", True, rect((1, 0.5), (1, 0.5), (0, 0), (160, 84), (1, 0.5))),
        ]))
        component[field] = f"@{path_row}/Toggle"
    reset_row(col, "Reset", "Show all")
    component.update({
        # "@@": the window's siblings under the UI root.
        "_settingsButton": "@@HomeWindow/SafeArea/SettingButton",
        "_coinViews": ["@@HomeWindow/SafeArea/CoinArea", "@@PlayingWindow/SafeArea/CoinArea",
                       "@@ShoppingWindow/SafeArea/CoinArea"],
        "_currentLevelText": "@@PlayingWindow/SafeArea/LevelText",
        "_upgradeButtons": [],
        "_controlNavUI": "@@HomeWindow/SafeArea/DragHint",
        "_onboardingTexts": [],
        "_failWindow": "@@FailedWindow",
        "_endWindow": "@@ResultWindow",
        "_resetButton": f"@{path}/Reset",
    })
    return component, col.nodes


CAMERA_SLIDERS = [("RotX", "Angle X", 0, 90, "_playingCamRotX"), ("RotY", "Angle Y", -180, 180, "_playingCamRotY"),
                  ("DampingX", "Damping X", 0, 10, "_playingCamDampingX"),
                  ("DampingY", "Damping Y", 0, 10, "_playingCamDampingY"),
                  ("DampingZ", "Damping Z", 0, 10, "_playingCamDampingZ"), ("FOV", "Field of view", 0, 120,
                                                                          "_playingCamFOV")]


def camera_view(path, defaults):
    col = Column(path, top=MARGIN, inset=MARGIN)
    header(col, "ShakeHeader", "Shake")
    toggle_row(col, "Shake", "Camera shake")
    component = {"type": "DebugCameraView", "_enableShakeToggle": f"@{path}/Shake/Toggle"}
    header(col, "FramingHeader", "Player camera")
    for name, text, lo, hi, field in CAMERA_SLIDERS:
        slider_row(col, name, text, lo, hi, defaults[field])
        component[field + "Slider"] = f"@{path}/{name}/Slider"
        component[field + "ValueLabel"] = f"@{path}/{name}/Value"
    col.add(node("Resets", col.row_rect(ROW - 10), [], [
        button(f"{path}/Resets", "ShakeReset", "Shake", rect((0, 0), (0.25, 1), (0, 0), (-GAP, 0)), size=34),
        button(f"{path}/Resets", "RotationReset", "Angle", rect((0.25, 0), (0.5, 1), (0, 0), (-GAP, 0)), size=34),
        button(f"{path}/Resets", "DampingReset", "Damping", rect((0.5, 0), (0.75, 1), (0, 0), (-GAP, 0)), size=34),
        button(f"{path}/Resets", "FovReset", "View", rect((0.75, 0), (1, 1), (0, 0), (-GAP, 0)), size=34),
    ]))
    component.update({"_defaultEnableShake": True})
    component.update({"_default" + k[1].upper() + k[2:]: v for k, v in defaults.items()})
    component.update({
        "_shakeResetButton": f"@{path}/Resets/ShakeReset",
        "_rotationResetButton": f"@{path}/Resets/RotationReset",
        "_dampingResetButton": f"@{path}/Resets/DampingReset",
        "_fovResetButton": f"@{path}/Resets/FovReset",
    })
    return component, col.nodes


def debug_window(camera_defaults):
    top = 40
    header_h = 130
    tabs_h = 120
    footer_h = ROW + 2 * MARGIN
    content_top = top + header_h + tabs_h
    tab_w = (1080 - 2 * MARGIN - 3 * GAP) / 4 - 2
    tab_nodes = []
    window = {"type": "DebugWindow", "_activeTabColor": CONTENT, "_inactiveTabColor": TAB_OFF, "_currentTab": "General"}
    for i, (key, text) in enumerate(TABS):
        path = f"SafeArea/Tabs/{key}Tab"
        tab_nodes.append(node(f"{key}Tab", rect((0, 0), (0, 1), (i * (tab_w + GAP), 0), (tab_w, 0), (0, 0.5)), [
            shaped(TAB_OFF, (28, 28, 0, 0), raycast=True), {"type": "Button"},
        ], [text_node("Label", text, stretch(10), 42, TEXT, "MiddleCenter", 3)]))
        window[f"_{FIELD_STEM[key]}TabButton"] = "@" + path
    views = []
    builders = [("General", general_view), ("Object", object_view), ("UI", ui_view),
                ("Camera", lambda p: camera_view(p, camera_defaults))]
    for key, build in builders:
        path = f"SafeArea/Content/{key}View"
        component, children = build(path)
        views.append(node(f"{key}View", stretch(), [{"type": "CanvasGroup"}, component], children))
        window[f"_{FIELD_STEM[key]}View"] = "@" + path
    window.update({"_closeButton": "@SafeArea/Header/CloseButton", "_reloadButton": "@SafeArea/Footer/ReloadButton",
                   "_debugMenuSceneButton": "@SafeArea/Footer/DebugMenuButton"})
    safe = node("SafeArea", stretch(), [{"type": "SafeArea"}], [
        node("Header", rect((0, 1), (1, 1), (0, -top), (-2 * MARGIN, header_h), (0.5, 1)), [], [
            text_node("Title", "Debug", rect((0, 0), (1, 1), (-80, 0), (-160, 0)), 64, TEXT, "MiddleLeft", 4),
            node("CloseButton", rect((1, 0.5), (1, 0.5), (0, 0), (120, 120), (1, 0.5)), [
                image(sprite="ui/button_round", raycast=True), tinted_button("SafeArea/Header/CloseButton")],
                [node("Icon", rect((0.5, 0.5), (0.5, 0.5), (0, 6), (72, 72)), [image(sprite="ui/icon_close")])]),
        ]),
        node("Tabs", rect((0, 1), (1, 1), (0, -(top + header_h)), (-2 * MARGIN, tabs_h - 8), (0.5, 1)), [], tab_nodes),
        node("Content", rect((0, 0), (1, 1), (0, (footer_h - content_top) / 2), (-2 * MARGIN, -(content_top + footer_h))),
             [shaped(CONTENT, (0, 0, 28, 28), raycast=True)], views),
        node("Footer", rect((0, 0), (1, 0), (0, MARGIN), (-2 * MARGIN, ROW), (0.5, 0)), [], [
            button("SafeArea/Footer", "ReloadButton", "Reload level", rect((0, 0), (0.5, 1), (-GAP // 2, 0), (-GAP, 0),
                   (1, 0.5)), "ui/button_green"),
            button("SafeArea/Footer", "DebugMenuButton", "Debug menu", rect((0.5, 0), (1, 1), (GAP // 2, 0), (-GAP, 0),
                   (0, 0.5)), "ui/button_blue"),
        ]),
    ])
    return {
        "// what": "The debug window over a level: general, object, UI and camera tabs. Written by "
                   "tools/content/debug_ui_prefabs.py.",
        "name": "DebugWindow", "layer": "UI",
        "components": [stretch(), {"type": "Canvas", "_overrideSorting": True, "_sortingOrder": 200},
                       {"type": "CanvasGroup"}, window],
        "children": [node("Background", stretch(), [image(PANEL, raycast=True)]), safe],
    }


def debug_button_window():
    return {
        "// what": "The small button that opens the debug window. Written by tools/content/debug_ui_prefabs.py.",
        "name": "DebugButtonWindow", "layer": "UI",
        "components": [stretch(), {"type": "Canvas", "_overrideSorting": True, "_sortingOrder": 190},
                       {"type": "CanvasGroup"},
                       {"type": "DebugButtonWindow", "_debugMenuButton": "@SafeArea/DebugButton",
                        "_debugButtonImage": "@SafeArea/DebugButton"}],
        "children": [node("SafeArea", stretch(), [{"type": "SafeArea"}], [
            node("DebugButton", rect((0, 1), (0, 1), (30, -250), (150, 110), (0, 1)), [
                image(sprite="ui/button_orange", sliced=True, raycast=True),
                tinted_button("SafeArea/DebugButton")],
                [text_node("Label", "DEBUG", stretch(12), 36, TEXT, "MiddleCenter", 3)]),
        ])],
    }


# ---- the debug scenes ----------------------------------------------------------


def scene_canvas(children, extra=()):
    """A scene's canvas; references inside it are written from the canvas down."""
    return rooted({"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}] + list(extra),
            "children": [node("Background", stretch(), [image("#1f1a40ff", raycast=True)]),
                         node("SafeArea", stretch(), [{"type": "SafeArea"}], children)]}, "Canvas")


def title(text):
    return text_node("Title", text, rect((0, 1), (1, 1), (0, -60), (-2 * MARGIN, 130), (0.5, 1)), 64, TEXT,
                     "MiddleCenter", 4)


def debug_menu_scene():
    col = Column("SafeArea", top=230, inset=MARGIN)
    header(col, "SwitchesHeader", "Development switches")
    for name, text in (("Interstitial", "Full-screen adverts"), ("Rewarded", "Rewarded adverts"),
                       ("Banner", "Banner adverts"), ("Analytics", "Send analytics events")):
        toggle_row(col, name, text, name != "Analytics")
    header(col, "ShortcutsHeader", "Shortcuts")
    col.add(button("SafeArea", "SelectLevelButton", "Select level", col.row_rect(ROW)))
    col.add(button("SafeArea", "SelectLangButton", "Select language", col.row_rect(ROW)))
    col.add(button("SafeArea", "MaxCoinButton", "Max coin (999999)", col.row_rect(ROW), "ui/button_green"))
    col.add(button("SafeArea", "DeleteAllDataButton", "Delete all data", col.row_rect(ROW), "ui/button_orange"))
    col.add(button("SafeArea", "CloseButton", "Play", rect((0, 0), (1, 0), (0, MARGIN), (-2 * MARGIN, ROW + 20),
                   (0.5, 0)), "ui/button_green", 52))
    controller = {"type": "DebugMenuController",
                  "_showInterstitialToggle": "@Canvas/SafeArea/Interstitial/Toggle",
                  "_showRewardedToggle": "@Canvas/SafeArea/Rewarded/Toggle",
                  "_showBannerToggle": "@Canvas/SafeArea/Banner/Toggle",
                  "_sendAnalyticsEventToggle": "@Canvas/SafeArea/Analytics/Toggle",
                  "_selectLevelButton": "@Canvas/SafeArea/SelectLevelButton",
                  "_selectLangButton": "@Canvas/SafeArea/SelectLangButton",
                  "_deleteAllDataButton": "@Canvas/SafeArea/DeleteAllDataButton",
                  "_maxCoinButton": "@Canvas/SafeArea/MaxCoinButton",
                  "_closeButton": "@Canvas/SafeArea/CloseButton"}
    return scene("The debug menu: development switches and shortcuts.", 3,
                 [scene_canvas([title("Debug menu")] + col.nodes), {"name": "DebugMenuController",
                                                                    "components": [controller]}])


def back_button():
    return button("SafeArea", "BackButton", "Back", rect((0, 0), (1, 0), (0, MARGIN), (-2 * MARGIN, ROW + 20),
                  (0.5, 0)), "ui/button_blue", 52)


def grid(name):
    return node(name, rect((0, 0), (1, 1), (0, -40), (-2 * MARGIN, -500)), [
        {"type": "GridLayoutGroup", "_cellSize": [480, ROW + 10], "_spacing": [GAP * 2, GAP * 2],
         "_constraint": "FixedColumnCount", "_constraintCount": 2, "_childAlignment": "UpperCenter"}])


def select_language_scene():
    menu = {"type": "DebugSelectLanguageMenu", "_grid": "@Canvas/SafeArea/Grid",
            "_languageButton": "prefab:ui/debug/DebugLanguageButton", "_backButton": "@Canvas/SafeArea/BackButton"}
    return scene("Picks the language, then plays the main scene in it.", 4,
                 [scene_canvas([title("Select language"), grid("Grid"), back_button()]),
                  {"name": "DebugSelectLanguageMenu", "components": [menu]}])


def select_level_scene():
    menu = {"type": "LevelSelectMenuController", "_levelButton": "prefab:ui/debug/DebugLanguageButton",
            "_grid": "@Canvas/SafeArea/Grid", "_backButton": "@Canvas/SafeArea/BackButton"}
    note = text_node("Note", "Levels follow the save record; pick none here yet.",
                     rect((0, 1), (1, 1), (0, -220), (-2 * MARGIN, 90), (0.5, 1)), 38, DIM_TEXT, "MiddleCenter")
    return scene("The level list of the debug menu (no levels to pick yet).", 5,
                 [scene_canvas([title("Select level"), note, grid("Grid"), back_button()]),
                  {"name": "LevelSelectMenuController", "components": [menu]}])


def language_button():
    return {"// what": "One language button of the language scene; its first child is the caption.",
            "name": "LanguageButton", "layer": "UI",
            "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (480, ROW + 10)),
                           image(sprite="ui/button_blue", sliced=True, raycast=True), tinted_button("")],
            "children": [text_node("Label", "", stretch(16), 44, TEXT, "MiddleCenter", 3)]}


def scene(what, index, objects):
    return {"// what": what + " Written by tools/content/debug_ui_prefabs.py.", "buildIndex": index, "objects": objects}


def rooted(value, root):
    """References made from inside `root` once it sits under the UI root."""
    if isinstance(value, str) and value.startswith("@@"):
        return value[1:]
    if isinstance(value, str) and value.startswith("@"):
        return f"@{root}/{value[1:]}" if len(value) > 1 else f"@{root}"
    if isinstance(value, list):
        return [rooted(v, root) for v in value]
    if isinstance(value, dict):
        return {k: rooted(v, root) for k, v in value.items()}
    return value


def embed_in_ui_root(window):
    """The window refers to the level's other windows, so it lives inside the
    UI root's own file rather than as a template of its own."""
    path = os.path.join(ASSETS, "prefabs/ui/UIRoot.json")
    with open(path) as f:
        root = json.load(f)
    window = rooted(window, window["name"])
    window.pop("// what")
    children = [c for c in root["children"] if c.get("name") not in ("DebugWindow", "DebugButtonWindow")]
    children.append({"prefab": "ui/debug/DebugButtonWindow", "name": "DebugButtonWindow"})
    children.append(window)
    root["children"] = children
    manager = next(c for c in root["components"] if c["type"] == "UIManager")
    manager["_debugButtonWindow"] = "@DebugButtonWindow"
    manager["_debugWindow"] = "@DebugWindow"
    write("prefabs/ui/UIRoot.json", root)


def dumps(value, indent=0):
    """JSON laid out two spaces a level; short records and lists of plain values on one line."""
    pad = "  " * (indent + 1)
    flat = json.dumps(value, separators=(", ", ": "))
    if isinstance(value, dict) and len(flat) + len(pad) <= 170 and not any(isinstance(v, dict) for v in value.values()):
        return flat
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [f"{pad}{json.dumps(k)}: {dumps(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + "  " * indent + "}"
    if isinstance(value, list) and any(isinstance(v, (dict, list)) for v in value):
        return "[\n" + ",\n".join(pad + dumps(v, indent + 1) for v in value) + "\n" + "  " * indent + "]"
    if isinstance(value, list):
        return "[" + ", ".join(json.dumps(v) for v in value) + "]"
    return json.dumps(value)


def write(relative, document):
    path = os.path.join(ASSETS, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(document) + "\n")


def camera_defaults():
    """The production player camera's own values, so the default preset changes nothing."""
    with open(os.path.join(ASSETS, "prefabs/camera/CameraRig.json")) as f:
        rig = json.load(f)

    def find(n, path):
        if not path:
            return n
        return find(next(c for c in n.get("children", []) if c.get("name") == path[0]), path[1:])

    cam = find(rig, ["CameraManager", "VirtualCameras", "Production", "PlayerCam"])
    vcam = next(c for c in cam["components"] if c["type"] == "VirtualCamera")
    rotation = cam.get("transform", {}).get("rotation", [0, 0, 0])
    return {"_playingCamRotX": rotation[0], "_playingCamRotY": rotation[1],
            "_playingCamDampingX": vcam["_body"]["_xDamping"], "_playingCamDampingY": vcam["_body"]["_yDamping"],
            "_playingCamDampingZ": vcam["_body"]["_zDamping"], "_playingCamFOV": vcam["_lens"]["FieldOfView"]}


if __name__ == "__main__":
    embed_in_ui_root(debug_window(camera_defaults()))
    write("prefabs/ui/debug/DebugButtonWindow.json", debug_button_window())
    write("prefabs/ui/debug/DebugLanguageButton.json", language_button())
    write("scenes/DebugMenu.json", debug_menu_scene())
    write("scenes/SelectLanguage.json", select_language_scene())
    write("scenes/SelectLevel.json", select_level_scene())
