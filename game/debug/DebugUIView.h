#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class Button;
class SceneObject;
class Toggle;
struct DebugSettings;

// The debug window's UI tab: a master switch and one switch per piece of
// the interface; a piece is shown only while both are on.
class DebugUIView : public Behaviour, public IEventSubscribable<DebugEventType> {
 public:
  static constexpr float RESYNC_DELAY = 0.3f;
  static constexpr int ROW_COUNT = 12;

  void OnAllUIToggleChanged();
  // Row `row` (0 = settings button ... 11 = end window) changed.
  void OnRowToggleChanged(int row);
  void OnClickResetButton();
  void SyncSettings();

  void OnTriggerEvent(DebugEventType eventType) override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct Row {
    Ref<Toggle>* toggle;
    bool DebugSettings::*slot;
  };
  Row RowAt(int row);
  std::vector<SceneObject*> TargetsOf(int row);
  SceneObject* SkinShopButton();

  Ref<Toggle> _allUIToggle;
  Ref<Toggle> _settingsToggle;
  Ref<Toggle> _coinToggle;
  Ref<Toggle> _currentLevelToggle;
  Ref<Toggle> _upgradesToggle;
  Ref<Toggle> _skinShopToggle;
  Ref<Toggle> _navToggle;
  Ref<Toggle> _onboardingToggle;
  Ref<Toggle> _stackPointToggle;
  Ref<Toggle> _praiseToggle;
  Ref<Toggle> _coinPickToggle;
  Ref<Toggle> _failUIToggle;
  Ref<Toggle> _endUIToggle;
  Ref<SceneObject> _settingsButton;
  std::vector<Ref<SceneObject>> _coinViews;
  Ref<SceneObject> _currentLevelText;
  std::vector<Ref<SceneObject>> _upgradeButtons;
  // Empty in content: the home window's own skin shop button is used.
  Ref<SceneObject> _skinShopButton;
  Ref<SceneObject> _controlNavUI;
  std::vector<Ref<SceneObject>> _onboardingTexts;
  Ref<SceneObject> _failWindow;
  Ref<SceneObject> _endWindow;
  Ref<Button> _resetButton;
};

}  // namespace ml
