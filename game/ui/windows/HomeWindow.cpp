/*
 * Fills in the level number and offers two ways to start the level: the start button and a press
 * outside the GUI, polled in Update. Both go through OnClickStartButton, which only triggers
 * LevelStart. The setting and shop buttons open popups through the UIManager found in Awake.
 */
#include "game/ui/windows/HomeWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/player/InputManager.h"
#include "game/ui/widgets/ButtonBinding.h"
#include "game/ui/widgets/FunctionalButton.h"
#include "game/ui/windows/LevelLabel.h"
#include "game/ui/windows/StoredCoinArea.h"
#include "game/ui/windows/UIManager.h"

namespace ml {

void HomeWindow::Fields(FieldVisitor& f) {
  f("_storedCoinArea", _storedCoinArea);
  f("_nowLevelText", _nowLevelText);
  f("_startButton", _startButton);
  f("_settingButton", _settingButton);
  f("_skinShopButton", _skinShopButton);
}

void HomeWindow::Awake() {
  InGameEvents::Subscribe(this);
  // The manager is not among the reflected fields, so it is looked up among the parents; without
  // one the popup buttons do nothing.
  _uiManager = GetComponentInParent<UIManager>(true);
  if (_nowLevelText) _nowLevelText->SetText(LocalizedLevelText());
  // The start button is a wrapper that must be dereferenced to reach its Button, hence the null
  // check the other two do without.
  if (_startButton) BindClick(_startButton->GetButton(), *this, &HomeWindow::OnClickStartButton);
  BindClick(_settingButton.Get(), *this, &HomeWindow::OnClickSettingButton);
  BindClick(_skinShopButton.Get(), *this, &HomeWindow::OnClickSkinShopButton);
}

void HomeWindow::OnDestroy() { InGameEvents::Dispose(this); }

void HomeWindow::Update() {
  // Once the level has started, or before the player is spawned, presses are ignored here.
  if (GameManager::LevelStarted || !GameManager::PlayerSpawned) return;
  InputManager* input = InputManager::Instance();
  // A press on the GUI is left to the buttons; otherwise tapping the settings would also start the
  // level.
  if (input && input->IsPressed() && !input->PressedOnGui()) OnClickStartButton();
}

void HomeWindow::OnClickStartButton() { InGameEvents::Trigger(GameEventType::LevelStart); }

void HomeWindow::OnClickSettingButton() {
  if (_uiManager) _uiManager->SetWindowVisible(WindowType::Setting, true, UIManager::POPUP_FADE, 0);
}

void HomeWindow::OnClickSkinShopButton() {
  if (_uiManager) _uiManager->SetWindowVisible(WindowType::SkinShop, true, UIManager::POPUP_FADE, 0);
}

void HomeWindow::WindowWillAppear() {
  if (_startButton) _startButton->StartAnimation();
}

}  // namespace ml
