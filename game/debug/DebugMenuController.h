#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/DebugMenuSwitches.h"

namespace ml {

class Button;
class Toggle;

// The "DebugMenu" scene: the development switches and shortcuts to the
// language and level scenes, a wipe of the progress and a full purse.
class DebugMenuController : public Behaviour {
 public:
  static constexpr int32_t MAX_COIN = 999999;
  // The switches themselves sit in core, below the level reports that read them.
  static inline bool& ShowInterstitialAds = DebugMenuSwitches::ShowInterstitialAds;
  static inline bool& ShowRewardedAds = DebugMenuSwitches::ShowRewardedAds;
  static inline bool& ShowBannerAds = DebugMenuSwitches::ShowBannerAds;
  static inline bool& SendAnalyticsEvent = DebugMenuSwitches::SendAnalyticsEvent;

  void OnClickSelectLevelButton();
  void OnClickSelectLangButton();
  void OnClickDeleteAllDataButton();
  void OnClickMaxCoinButton();
  void OnInterstitialToggleChanged();
  void OnRewardedToggleChanged();
  void OnBannerToggleChanged();
  void OnAnalyticsEventToggleChanged();
  void OnClickCloseButton();

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;

 private:
  void BindToggle(Toggle* toggle, void (DebugMenuController::*handler)());

  Ref<Toggle> _showInterstitialToggle;
  Ref<Toggle> _showRewardedToggle;
  Ref<Toggle> _showBannerToggle;
  Ref<Toggle> _sendAnalyticsEventToggle;
  // The buttons whose clicks the scene handles (content wires them).
  Ref<Button> _selectLevelButton;
  Ref<Button> _selectLangButton;
  Ref<Button> _deleteAllDataButton;
  Ref<Button> _maxCoinButton;
  Ref<Button> _closeButton;
};

}  // namespace ml
