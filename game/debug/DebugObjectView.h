#pragma once
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class Button;
class ColorPicker;
class DebugColorPreviewButton;
class Material;
class SceneObject;
class Toggle;

// The debug window's object tab: fog on or off, the background scenery,
// and the sky and fog colours through the colour picker. A colour slot with
// zero alpha means "the biome's own colour": nothing is forced.
class DebugObjectView : public Behaviour,
                        public IEventSubscribable<DebugEventType>,
                        public IEventSubscribable<GameEventType> {
 public:
  static constexpr float RESYNC_DELAY = 0.3f;
  enum class ColorSlot { SkyTop, SkyEquator, SkyBottom, Fog };

  void OnEnableFogToggleChanged();
  void OnShowEnvToggleChanged();
  void OnClickEnvResetButton();
  void OnClickSkyboxResetButton();
  void OnClickFogResetButton();
  // Opens the picker on one colour; its changes go to that slot and the scene.
  void OnClickColorButton(ColorSlot slot);
  void OnClickClosePickerButton();
  void SyncSettings();

  void OnTriggerEvent(DebugEventType eventType) override;
  void OnTriggerEvent(GameEventType) override {}
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BindControls();
  Color& SlotOf(ColorSlot slot);
  DebugColorPreviewButton* ButtonOf(ColorSlot slot) const;
  void SetSlot(ColorSlot slot, Color color);
  void ApplySky();
  void ApplyFogColor();
  // What the scene shows for a slot: the forced colour or the biome's.
  Color ShownColor(ColorSlot slot) const;
  void ShowColorButtons();
  SceneObject* EnvRoot();

  Ref<ColorPicker> _colorPicker;
  Ref<DebugColorPreviewButton> _skyBoxTopColorButton;
  Ref<DebugColorPreviewButton> _skyBoxEquatorColorButton;
  Ref<DebugColorPreviewButton> _skyBoxBottomColorButton;
  Ref<Toggle> _enableFogToggle;
  Ref<DebugColorPreviewButton> _fogColorButton;
  Ref<Toggle> _showEnvToggle;
  // Empty in content: the biome generator's scenery root of the level.
  Ref<SceneObject> _envRoot;
  Color _defaultSkyboxTopColor = Color::Clear();
  Color _defaultSkyboxEquatorColor = Color::Clear();
  Color _defaultSkyboxBottomColor = Color::Clear();
  Color _defaultFogColor = Color::Clear();
  Ref<Button> _closePickerButton;
  Ref<Button> _envResetButton;
  Ref<Button> _skyboxResetButton;
  Ref<Button> _fogResetButton;

  // The biome's sky and fog colour from before the first forced colour, and
  // the copy of the sky this view paints (the biome's material is shared).
  std::shared_ptr<Material> biomeSky_;
  std::shared_ptr<Material> ownSky_;
  std::optional<Color> biomeFog_;
};

}  // namespace ml
