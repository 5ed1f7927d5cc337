#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Sprite.h"
#include "game/ui/windows/IWindowLifecycle.h"

namespace ml {

class Button;
class EventTrigger;
class Image;
class RectTransform;
class UIManager;

// The settings pop-up: vibration and sound switches, and the version label
// whose long hold unlocks the runtime debug tools.
class SettingWindow : public Behaviour, public IWindowLifecycle {
 public:
  // A hold must last longer than this to unlock the debug tools.
  static constexpr float DEBUG_HOLD_SECONDS = 5.f;

  void OnClickCloseButton();
  void OnClickVibrationButton();
  void OnClickSoundButton();
  void OnPressedVersionText() { _isVersionTextPressing = true; }
  void OnReleaseVersionText() { _isVersionTextPressing = false; }
  // The privacy page is not part of this build.
  void OnClickGDPRButton() {}
  void RefreshSwitches();

  float VersionTextPressingTime() const { return _versionTextPressingTime; }
  bool IsVersionTextPressing() const { return _isVersionTextPressing; }

  void WindowWillAppear() override;
  void WindowDidAppear() override {}
  void WindowWillDisappear() override {}
  void WindowDidDisappear() override;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Update() override;

 private:
  void BindVersionText();

  Ref<RectTransform> _popupBase;
  Ref<Image> _vibrationEnabledSwitch;
  Ref<Image> _soundEnabledSwitch;
  Sprite _switchSpriteOn;
  Sprite _switchSpriteOff;
  Ref<Button> _privacyButton;
  Ref<UIManager> _uiManager;
  float _versionTextPressingTime = 0.f;
  bool _isVersionTextPressing = false;
  Ref<Button> _closeButton;
  Ref<Button> _vibrationButton;
  Ref<Button> _soundButton;
  Ref<EventTrigger> _versionText;
};

}  // namespace ml
