/*
 * Runs the debug menu scene: its toggles write process-wide switches and its buttons load other
 * scenes or edit the save record. Awake attaches the listeners, then Start copies the current
 * switch values into the toggles, so the widgets follow the switches when the scene opens and the
 * switches follow the widgets afterwards. Both the wipe and the close button leave through
 * GameManager::ReloadMainScene.
 */
#include "game/debug/DebugMenuController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/config/SaveDataManager.h"
#include "game/core/SceneNames.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LoadingWindow.h"
#include "game/ui/widgets/ButtonBinding.h"

namespace ml {

void DebugMenuController::Fields(FieldVisitor& f) {
  f("_showInterstitialToggle", _showInterstitialToggle);
  f("_showRewardedToggle", _showRewardedToggle);
  f("_showBannerToggle", _showBannerToggle);
  f("_sendAnalyticsEventToggle", _sendAnalyticsEventToggle);
  f("_selectLevelButton", _selectLevelButton);
  f("_selectLangButton", _selectLangButton);
  f("_deleteAllDataButton", _deleteAllDataButton);
  f("_maxCoinButton", _maxCoinButton);
  f("_closeButton", _closeButton);
}

void DebugMenuController::Awake() {
  BindToggle(_showInterstitialToggle.Get(), &DebugMenuController::OnInterstitialToggleChanged);
  BindToggle(_showRewardedToggle.Get(), &DebugMenuController::OnRewardedToggleChanged);
  BindToggle(_showBannerToggle.Get(), &DebugMenuController::OnBannerToggleChanged);
  BindToggle(_sendAnalyticsEventToggle.Get(), &DebugMenuController::OnAnalyticsEventToggleChanged);
  BindClick(_selectLevelButton.Get(), *this, &DebugMenuController::OnClickSelectLevelButton);
  BindClick(_selectLangButton.Get(), *this, &DebugMenuController::OnClickSelectLangButton);
  BindClick(_deleteAllDataButton.Get(), *this, &DebugMenuController::OnClickDeleteAllDataButton);
  BindClick(_maxCoinButton.Get(), *this, &DebugMenuController::OnClickMaxCoinButton);
  BindClick(_closeButton.Get(), *this, &DebugMenuController::OnClickCloseButton);
}

// Adapts a parameterless member function to the toggle's bool event. The new value is dropped
// because each handler reads IsOn from its own toggle. A missing toggle is skipped, and the Ref is
// tested before the call.
void DebugMenuController::BindToggle(Toggle* toggle, void (DebugMenuController::*handler)()) {
  if (!toggle) return;
  Ref<DebugMenuController> self(this);
  toggle->onValueChanged.AddListener([self, handler](bool) {
    if (DebugMenuController* c = self.Get()) (c->*handler)();
  });
}

void DebugMenuController::Start() {
  // Reached from the launch or a level, the scene may open under the cover.
  if (LoadingWindow* cover = LoadingWindow::Instance()) cover->Hide(0.3f);
  // Shown without notifying: showing a switch must not write it.
  if (_showInterstitialToggle) _showInterstitialToggle->SetIsOnWithoutNotify(ShowInterstitialAds);
  if (_showRewardedToggle) _showRewardedToggle->SetIsOnWithoutNotify(ShowRewardedAds);
  if (_showBannerToggle) _showBannerToggle->SetIsOnWithoutNotify(ShowBannerAds);
  if (_sendAnalyticsEventToggle) _sendAnalyticsEventToggle->SetIsOnWithoutNotify(SendAnalyticsEvent);
}

void DebugMenuController::OnInterstitialToggleChanged() {
  // ShowInterstitialAds is a reference to the flag in DebugMenuSwitches, so this assignment
  // changes the shared switch and outlives this scene. The other three handlers work the same way.
  if (_showInterstitialToggle) ShowInterstitialAds = _showInterstitialToggle->IsOn();
}

void DebugMenuController::OnRewardedToggleChanged() {
  if (_showRewardedToggle) ShowRewardedAds = _showRewardedToggle->IsOn();
}

void DebugMenuController::OnBannerToggleChanged() {
  if (_showBannerToggle) ShowBannerAds = _showBannerToggle->IsOn();
}

void DebugMenuController::OnAnalyticsEventToggleChanged() {
  if (_sendAnalyticsEventToggle) SendAnalyticsEvent = _sendAnalyticsEventToggle->IsOn();
}

void DebugMenuController::OnClickSelectLevelButton() { World::Current().LoadScene(SceneNames::SELECT_LEVEL); }

void DebugMenuController::OnClickSelectLangButton() { World::Current().LoadScene(SceneNames::SELECT_LANGUAGE); }

void DebugMenuController::OnClickDeleteAllDataButton() {
  if (SaveDataManager* m = SaveDataManager::Instance()) {
    // Load follows DeleteAll to replace the progress still held in memory; without it the reloaded
    // scene would start from the old record.
    m->DeleteAll();
    m->Load();
  }
  GameManager::ReloadMainScene();
}

void DebugMenuController::OnClickMaxCoinButton() {
  // Sets the balance to 999999 outright rather than adding to it, so repeated clicks change
  // nothing more.
  if (SaveDataManager* m = SaveDataManager::Instance()) m->Data().StoredCoin = MAX_COIN;
}

void DebugMenuController::OnClickCloseButton() { GameManager::ReloadMainScene(); }

}  // namespace ml
