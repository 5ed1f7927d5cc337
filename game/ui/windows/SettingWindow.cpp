/*
 * Runs the settings pop-up on top of the save record. The switch handlers flip a flag there and
 * redraw both sprites from it, so the pictures follow the stored values. Pointer events on the
 * version label only set a flag; Update measures the hold and raises the debug event. The window
 * lifecycle calls scale the panel between zero and full size.
 */
#include "game/ui/windows/SettingWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/config/SaveDataManager.h"
#include "game/core/InGameEvents.h"
#include "game/ui/widgets/ButtonBinding.h"
#include "game/ui/windows/UIManager.h"

namespace ml {

void SettingWindow::Fields(FieldVisitor& f) {
  f("_popupBase", _popupBase);
  f("_vibrationEnabledSwitch", _vibrationEnabledSwitch);
  f("_soundEnabledSwitch", _soundEnabledSwitch);
  f("_switchSpriteOn", _switchSpriteOn);
  f("_switchSpriteOff", _switchSpriteOff);
  f("_privacyButton", _privacyButton);
  f("_closeButton", _closeButton);
  f("_vibrationButton", _vibrationButton);
  f("_soundButton", _soundButton);
  f("_versionText", _versionText);
}

void SettingWindow::Awake() {
  if (_popupBase) _popupBase->GetTransform().SetLocalScale(Vec3::Zero());
  RefreshSwitches();
  _uiManager = GetComponentInParent<UIManager>(true);
  // Hidden although its click is still bound below.
  if (_privacyButton) _privacyButton->GetSceneObject().SetActive(false);
  BindClick(_closeButton.Get(), *this, &SettingWindow::OnClickCloseButton);
  BindClick(_vibrationButton.Get(), *this, &SettingWindow::OnClickVibrationButton);
  BindClick(_soundButton.Get(), *this, &SettingWindow::OnClickSoundButton);
  BindClick(_privacyButton.Get(), *this, &SettingWindow::OnClickGDPRButton);
  BindVersionText();
}

void SettingWindow::BindVersionText() {
  if (!_versionText) return;
  // The listeners check a Ref instead of using this directly, since the label may outlive the
  // window.
  Ref<SettingWindow> self(this);
  _versionText->onPointerDown.AddListener([self](const PointerEventData&) {
    if (self) self->OnPressedVersionText();
  });
  _versionText->onPointerUp.AddListener([self](const PointerEventData&) {
    if (self) self->OnReleaseVersionText();
  });
}

void SettingWindow::RefreshSwitches() {
  SaveDataManager* save = SaveDataManager::Instance();
  // Without a save manager the sprites stay as they are.
  if (!save) return;
  const SaveData& data = save->Data();
  if (_vibrationEnabledSwitch)
    _vibrationEnabledSwitch->SetSprite(data.HapticEnabled ? _switchSpriteOn : _switchSpriteOff);
  if (_soundEnabledSwitch) _soundEnabledSwitch->SetSprite(data.SoundsEnabled ? _switchSpriteOn : _switchSpriteOff);
}

void SettingWindow::OnClickCloseButton() {
  if (_uiManager) _uiManager->SetWindowVisible(WindowType::Setting, false, UIManager::POPUP_FADE, 0);
}

void SettingWindow::OnClickVibrationButton() {
  SaveDataManager* save = SaveDataManager::Instance();
  if (!save) return;
  // A reference, so flipping it changes the save record itself; Haptics keeps a setting of its own
  // and has to be told as well.
  bool& enabled = save->Data().HapticEnabled;
  enabled = !enabled;
  Haptics::SetEnabled(enabled);
  RefreshSwitches();
  // After the switch: turning vibration on answers with a tick.
  Haptics::Haptic(HapticType::LightImpact);
}

void SettingWindow::OnClickSoundButton() {
  SaveDataManager* save = SaveDataManager::Instance();
  if (!save) return;
  save->Data().SoundsEnabled = !save->Data().SoundsEnabled;
  RefreshSwitches();
}

void SettingWindow::Update() {
  if (!_isVersionTextPressing) {
    // Letting go discards the time, so short presses never add up to a long hold.
    _versionTextPressingTime = 0.f;
    return;
  }
  _versionTextPressingTime += Time::DeltaTime();
  if (_versionTextPressingTime <= DEBUG_HOLD_SECONDS) return;
  // Ends the hold, so one long press raises the event once even if the finger stays down.
  _isVersionTextPressing = false;
  InGameEvents::Trigger(SystemEventType::RuntimeDebugEnabled);
  OnClickCloseButton();
  Haptics::Haptic(HapticType::Success);
}

void SettingWindow::WindowWillAppear() {
  if (_popupBase) TransformTweens::Scale(_popupBase->GetTransform(), 1.f, 0.35f).SetEase(Ease::OutBack);
}

void SettingWindow::WindowDidDisappear() {
  // Back to zero only once the window is gone, ready for the next appearance to pop from nothing.
  if (_popupBase) _popupBase->GetTransform().SetLocalScale(Vec3::Zero());
}

}  // namespace ml
