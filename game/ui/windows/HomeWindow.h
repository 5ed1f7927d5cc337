#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/ui/windows/IWindowLifecycle.h"

namespace ml {

class Button;
class FunctionalButton;
class Label;
class StoredCoinArea;
class UIManager;

// The first window of every level: the level number, the balance, and the
// level starts on the first press that is not on a button.
class HomeWindow : public Behaviour, public IWindowLifecycle, public IEventSubscribable<GameEventType> {
 public:
  void OnClickStartButton();
  void OnClickSettingButton();
  void OnClickSkinShopButton();
  Button* SkinShopButton() const { return _skinShopButton.Get(); }

  void WindowWillAppear() override;
  void WindowDidAppear() override {}
  void WindowWillDisappear() override {}
  void WindowDidDisappear() override {}
  void OnTriggerEvent(GameEventType) override {}

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Ref<StoredCoinArea> _storedCoinArea;
  Ref<Label> _nowLevelText;
  Ref<FunctionalButton> _startButton;
  Ref<UIManager> _uiManager;
  Ref<Button> _settingButton;
  Ref<Button> _skinShopButton;
};

}  // namespace ml
