/*
 * Lets the debug window override the sky and fog colours and switch fog and scenery, keeping
 * enough of the biome's look to give it back. Colour changes go through SetSlot: it writes the
 * shared DebugWindow::EditingSettings, repaints the sky or fog from there, then refreshes the
 * preview buttons. SyncSettings does the same for a whole set of settings at once. Zero alpha
 * marks a slot as not forced, and ShownColor then falls back to the biome's colour. The saved
 * biome sky and fog are what make an override reversible, so they must hold biome values and not
 * forced ones.
 */
#include "game/debug/DebugObjectView.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Toggle.h"
#include "game/core/BehaviourExtensions.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/debug/DebugColorPreviewButton.h"
#include "game/debug/DebugWindow.h"
#include "game/stage/BiomeGenerator.h"
#include "game/ui/widgets/ButtonBinding.h"

namespace ml {
namespace {

constexpr DebugObjectView::ColorSlot SLOTS[] = {DebugObjectView::ColorSlot::SkyTop,
                                                DebugObjectView::ColorSlot::SkyEquator,
                                                DebugObjectView::ColorSlot::SkyBottom, DebugObjectView::ColorSlot::Fog};

// Alpha serves as a flag here: Color::Clear() has zero alpha and so forces nothing, while any
// positive alpha forces the colour.
bool IsForced(Color c) { return c.a > 0; }

}  // namespace

void DebugObjectView::Fields(FieldVisitor& f) {
  f("_colorPicker", _colorPicker);
  f("_skyBoxTopColorButton", _skyBoxTopColorButton);
  f("_skyBoxEquatorColorButton", _skyBoxEquatorColorButton);
  f("_skyBoxBottomColorButton", _skyBoxBottomColorButton);
  f("_enableFogToggle", _enableFogToggle);
  f("_fogColorButton", _fogColorButton);
  f("_showEnvToggle", _showEnvToggle);
  f("_envRoot", _envRoot);
  f("_defaultSkyboxTopColor", _defaultSkyboxTopColor);
  f("_defaultSkyboxEquatorColor", _defaultSkyboxEquatorColor);
  f("_defaultSkyboxBottomColor", _defaultSkyboxBottomColor);
  f("_defaultFogColor", _defaultFogColor);
  f("_closePickerButton", _closePickerButton);
  f("_envResetButton", _envResetButton);
  f("_skyboxResetButton", _skyboxResetButton);
  f("_fogResetButton", _fogResetButton);
}

void DebugObjectView::Awake() {
  InGameEvents::Subscribe(this);
  if (_colorPicker) _colorPicker->GetSceneObject().SetActive(false);
  BindControls();
}

void DebugObjectView::OnDestroy() { InGameEvents::Dispose(this); }

void DebugObjectView::BindControls() {
  Ref<DebugObjectView> self(this);
  if (_enableFogToggle) {
    _enableFogToggle->onValueChanged.AddListener([self](bool) {
      if (self) self->OnEnableFogToggleChanged();
    });
  }
  if (_showEnvToggle) {
    _showEnvToggle->onValueChanged.AddListener([self](bool) {
      if (self) self->OnShowEnvToggleChanged();
    });
  }
  BindClick(_closePickerButton.Get(), *this, &DebugObjectView::OnClickClosePickerButton);
  BindClick(_envResetButton.Get(), *this, &DebugObjectView::OnClickEnvResetButton);
  BindClick(_skyboxResetButton.Get(), *this, &DebugObjectView::OnClickSkyboxResetButton);
  BindClick(_fogResetButton.Get(), *this, &DebugObjectView::OnClickFogResetButton);
  for (ColorSlot slot : SLOTS) {
    DebugColorPreviewButton* preview = ButtonOf(slot);
    // The clickable Button is looked up on the preview's own scene object; a slot without a
    // preview or a Button is skipped.
    Button* button = preview ? preview->GetSceneObject().GetComponent<Button>() : nullptr;
    if (!button) continue;
    // The slot is captured by value, so each button keeps its own slot after the loop has moved
    // on.
    button->onClick.AddListener([self, slot] {
      if (self) self->OnClickColorButton(slot);
    });
  }
}

void DebugObjectView::Start() {
  BehaviourExtensions::ExecWithDelay(*this, RESYNC_DELAY, [self = Ref<DebugObjectView>(this)] {
    if (self && DebugWindow::HasEditingSettings) self->SyncSettings();
  });
}

// Returns a reference into the shared settings, so assigning to the result edits them in place.
// Fog is handled by the default branch, as in ButtonOf and ShownColor.
Color& DebugObjectView::SlotOf(ColorSlot slot) {
  DebugSettings& s = DebugWindow::EditingSettings;
  switch (slot) {
    case ColorSlot::SkyTop: return s.SkyBoxTopColor;
    case ColorSlot::SkyEquator: return s.SkyBoxEquatorColor;
    case ColorSlot::SkyBottom: return s.SkyBoxBottomColor;
    default: return s.FogColor;
  }
}

DebugColorPreviewButton* DebugObjectView::ButtonOf(ColorSlot slot) const {
  switch (slot) {
    case ColorSlot::SkyTop: return _skyBoxTopColorButton.Get();
    case ColorSlot::SkyEquator: return _skyBoxEquatorColorButton.Get();
    case ColorSlot::SkyBottom: return _skyBoxBottomColorButton.Get();
    default: return _fogColorButton.Get();
  }
}

// An assigned root wins. Otherwise the biome generator is searched for on each call and the result
// is not kept, so a generator replaced by a level change is picked up. Null when there is no
// generator or it has no environments.
SceneObject* DebugObjectView::EnvRoot() {
  if (_envRoot) return _envRoot.Get();
  const BiomeGenerator* biomes = SceneObject::FindObjectOfType<BiomeGenerator>(true);
  Transform* environments = biomes ? biomes->Environments() : nullptr;
  return environments ? &environments->GetSceneObject() : nullptr;
}

void DebugObjectView::OnEnableFogToggleChanged() {
  if (!_enableFogToggle) return;
  RenderSettings::SetFog(_enableFogToggle->IsOn());
  DebugWindow::EditingSettings.EnableFog = _enableFogToggle->IsOn();
}

void DebugObjectView::OnShowEnvToggleChanged() {
  if (!_showEnvToggle) return;
  if (SceneObject* env = EnvRoot()) env->SetActive(_showEnvToggle->IsOn());
  DebugWindow::EditingSettings.ShowEnv = _showEnvToggle->IsOn();
}

void DebugObjectView::OnClickEnvResetButton() {
  // Goes through the toggle so that its listener shows the scenery and records ShowEnv, keeping
  // widget, scene and settings in step.
  if (_showEnvToggle) _showEnvToggle->SetIsOn(true);
}

void DebugObjectView::OnClickSkyboxResetButton() {
  // Each call repaints the sky. If all three defaults have zero alpha, the biome's sky returns
  // only with the last call, since ApplySky keeps its copy while any slot is still forced.
  SetSlot(ColorSlot::SkyTop, _defaultSkyboxTopColor);
  SetSlot(ColorSlot::SkyEquator, _defaultSkyboxEquatorColor);
  SetSlot(ColorSlot::SkyBottom, _defaultSkyboxBottomColor);
}

void DebugObjectView::OnClickFogResetButton() { SetSlot(ColorSlot::Fog, _defaultFogColor); }

void DebugObjectView::OnClickColorButton(ColorSlot slot) {
  ColorPicker* picker = _colorPicker.Get();
  if (!picker) return;
  // The picker is shared by all four slots. Without this the listener of the slot opened before
  // would stay attached, and one change would recolour both.
  picker->onValueChanged.RemoveAllListeners();
  picker->SetColorWithoutNotify(ShownColor(slot));
  picker->GetSceneObject().SetActive(true);
  picker->onValueChanged.AddListener([self = Ref<DebugObjectView>(this), slot](Color c) {
    // A chosen colour must be opaque: zero alpha would read as "not forced" and drop the choice.
    c.a = 1.f;
    if (self) self->SetSlot(slot, c);
  });
}

void DebugObjectView::OnClickClosePickerButton() {
  if (!_colorPicker) return;
  _colorPicker->GetSceneObject().SetActive(false);
  _colorPicker->onValueChanged.RemoveAllListeners();
}

void DebugObjectView::SetSlot(ColorSlot slot, Color color) {
  // The settings come first, because the apply functions take no colour and read it from there.
  SlotOf(slot) = color;
  if (slot == ColorSlot::Fog) {
    ApplyFogColor();
  } else {
    ApplySky();
  }
  ShowColorButtons();
}

void DebugObjectView::ApplySky() {
  const DebugSettings& s = DebugWindow::EditingSettings;
  const bool anyForced = IsForced(s.SkyBoxTopColor) || IsForced(s.SkyBoxEquatorColor) || IsForced(s.SkyBoxBottomColor);
  // The biome may have put its own sky in since this view last painted.
  if (RenderSettings::Skybox() != ownSky_) {
    // The scene's sky is not our copy, so it becomes the new sky to return to. The old copy is
    // dropped because it was made from an earlier sky.
    biomeSky_ = RenderSettings::Skybox();
    ownSky_.reset();
  }
  if (!anyForced) {
    // Nothing is forced any more: the biome's sky goes back only if our copy is still the one in
    // the scene.
    if (ownSky_) RenderSettings::SetSkybox(biomeSky_);
    ownSky_.reset();
    return;
  }
  if (!ownSky_) {
    // Copies the biome's material so that painting leaves the shared one untouched; without a
    // biome sky, a plain gradient material stands in.
    ownSky_ = biomeSky_ ? std::make_shared<Material>(*biomeSky_)
                        : std::make_shared<Material>(std::string(Shader::SKYBOX_GRADIENT));
    RenderSettings::SetSkybox(ownSky_);
  }
  // The copy is in the scene by now, so the colours land on it. All three are set, forced or not:
  // with only the top forced, horizon and bottom take the biome's own colours, which also undoes
  // an override cleared since the last paint.
  RenderSettings::SetSkyTopColor(ShownColor(ColorSlot::SkyTop));
  RenderSettings::SetSkyHorizonColor(ShownColor(ColorSlot::SkyEquator));
  RenderSettings::SetSkyBottomColor(ShownColor(ColorSlot::SkyBottom));
}

void DebugObjectView::ApplyFogColor() {
  const Color forced = DebugWindow::EditingSettings.FogColor;
  if (IsForced(forced)) {
    // Saved only before the first override. With grey biome fog forced to red and then blue, a
    // second save would record red as the biome's colour; this way clearing the slot brings grey
    // back.
    if (!biomeFog_) biomeFog_ = RenderSettings::FogColor();
    RenderSettings::SetFogColor(forced);
  } else if (biomeFog_) {
    RenderSettings::SetFogColor(*biomeFog_);
    biomeFog_.reset();
  }
}

Color DebugObjectView::ShownColor(ColorSlot slot) const {
  const DebugSettings& s = DebugWindow::EditingSettings;
  // Reads the saved biome sky, not the painted copy, whose colours may be forced. Before one is
  // saved, the scene's current sky serves.
  const Material* biome = biomeSky_ ? biomeSky_.get() : RenderSettings::Skybox().get();
  auto sky = [biome](Color forced, const char* property) {
    if (IsForced(forced)) return forced;
    return biome ? biome->GetColor(property) : Color::Black();
  };
  switch (slot) {
    case ColorSlot::SkyTop: return sky(s.SkyBoxTopColor, RenderSettings::SKY_TOP);
    case ColorSlot::SkyEquator: return sky(s.SkyBoxEquatorColor, RenderSettings::SKY_HORIZON);
    case ColorSlot::SkyBottom: return sky(s.SkyBoxBottomColor, RenderSettings::SKY_BOTTOM);
    // While fog is forced the scene holds the forced colour, so the saved one is preferred and the
    // scene's is used only when none was saved.
    default: return IsForced(s.FogColor) ? s.FogColor : biomeFog_.value_or(RenderSettings::FogColor());
  }
}

void DebugObjectView::ShowColorButtons() {
  for (ColorSlot slot : SLOTS)
    if (DebugColorPreviewButton* button = ButtonOf(slot)) button->SetColor(ShownColor(slot));
}

void DebugObjectView::OnTriggerEvent(DebugEventType eventType) {
  if (eventType == DebugEventType::NeedsSyncSettings) {
    SyncSettings();
  } else if (eventType == DebugEventType::NeedsDefaultValues) {
    // Only fills in the settings; the scene and the widgets change when a sync or a slot change
    // applies them.
    DebugSettings& s = DebugWindow::EditingSettings;
    s.SkyBoxTopColor = _defaultSkyboxTopColor;
    s.SkyBoxEquatorColor = _defaultSkyboxEquatorColor;
    s.SkyBoxBottomColor = _defaultSkyboxBottomColor;
    s.FogColor = _defaultFogColor;
    s.EnableFog = true;
    s.ShowEnv = true;
  }
}

void DebugObjectView::SyncSettings() {
  Logger::Info("DEBUG OBJECT VIEW --> Sync Settings");
  // Works on a copy, because switching the toggles below can run listeners that write to
  // EditingSettings.
  const DebugSettings s = DebugWindow::EditingSettings;
  if (_showEnvToggle) _showEnvToggle->SetIsOn(s.ShowEnv);
  // A preset that turns the fog off must do so when it is loaded too.
  if (_enableFogToggle) _enableFogToggle->SetIsOn(s.EnableFog);
  // The previews come last: ShownColor relies on the biome sky and fog that these two calls save
  // or release.
  ApplySky();
  ApplyFogColor();
  ShowColorButtons();
}

}  // namespace ml
