/*
 * Counts the coins picked up during a level, credits them to the save data and stages the result
 * window's entrance. Each CoinPicked event raises _totalRewardCoin, which LevelClear adds to the
 * stored balance. Start sets the hidden poses that AppearAnimation later animates from, so it has
 * to run before WindowWillAppear. The next-level button reloads the main scene.
 */
#include "game/ui/windows/TemplateResultWindow.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameSetting.h"
#include "game/config/SaveDataManager.h"
#include "game/core/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/ui/widgets/ButtonBinding.h"
#include "game/ui/widgets/RoundedButton.h"
#include "game/ui/widgets/UiTweens.h"
#include "game/ui/windows/LevelLabel.h"
#include "game/ui/windows/WindowSlides.h"

namespace ml {

void TemplateResultWindow::Fields(FieldVisitor& f) {
  f("_headerImageRect", _headerImageRect);
  f("_clearLevelText", _clearLevelText);
  f("_titleImage", _titleImage);
  f("_nextLevelButton", _nextLevelButton);
  f("_confettiEffects", _confettiEffects);
}

void TemplateResultWindow::Awake() {
  InGameEvents::Subscribe(this);
  // The two canvas groups are looked up on the title's and the button's own objects instead of
  // being listed in Fields. Either may be null, which is why later uses check them.
  if (_titleImage) _titleImageCanvasGroup = _titleImage->GetSceneObject().GetComponent<CanvasGroup>();
  if (_nextLevelButton) {
    _nextLevelButtonCanvasGroup = _nextLevelButton->GetSceneObject().GetComponent<CanvasGroup>();
    BindClick(_nextLevelButton->GetButton(), *this, &TemplateResultWindow::OnClickNextLevelButton);
  }
  // Not localized: the title artwork carries the word.
  if (_clearLevelText) _clearLevelText->SetText("LEVEL" + std::to_string(CurrentLevelNumber()));
}

void TemplateResultWindow::OnDestroy() { InGameEvents::Dispose(this); }

void TemplateResultWindow::Start() {
  if (_headerImageRect) WindowSlides::PlaceAboveView(*_headerImageRect);
  if (_titleImage) _titleImage->GetTransform().SetLocalScale(Vec3::Zero());
  if (_titleImageCanvasGroup) _titleImageCanvasGroup->SetAlpha(0);
  if (_nextLevelButtonCanvasGroup) _nextLevelButtonCanvasGroup->SetAlpha(0);
}

void TemplateResultWindow::OnTriggerEvent(GameEventType eventType) {
  // Counting stops at the largest int, since signed overflow is undefined.
  if (eventType == GameEventType::CoinPicked && _totalRewardCoin < INT32_MAX) ++_totalRewardCoin;
}

// The count is not reset after it is credited, so this is to be called once per level; a second
// call would add the same coins again.
void TemplateResultWindow::LevelClear() {
  SaveDataManager* save = SaveDataManager::Instance();
  if (!save) return;
  // A reference into the save data, so the assignment below changes the stored balance itself,
  // which a visible StoredCoinArea picks up through BalanceMoved.
  int32_t& balance = save->Data().StoredCoin;
  // Added in 64 bits and then limited: 2,147,483,600 plus 100 coins ends at 2,147,483,647 instead
  // of wrapping to a negative balance.
  balance = static_cast<int32_t>(std::clamp<int64_t>(int64_t(balance) + _totalRewardCoin, 0, INT32_MAX));
}

void TemplateResultWindow::OnClickNextLevelButton() {
  if (auto* group = GetSceneObject().GetComponent<CanvasGroup>()) group->SetBlocksRaycasts(false);
  GameManager::ReloadMainScene();
}

void TemplateResultWindow::WindowWillAppear() { StartRoutine(AppearAnimation()); }

Routine TemplateResultWindow::AppearAnimation() {
  const auto general = GameSetting::General();
  const float keep = general && general->IsCreative() ? 0.45f : 0.3f;
  if (_headerImageRect) WindowSlides::SlideHeaderIn(*_headerImageRect, keep);
  // Lets most of the 0.4 s header slide pass before the title, the confetti and the button start
  // together.
  co_await WaitSeconds{0.3f};
  if (_titleImage) TransformTweens::Scale(_titleImage->GetTransform(), 1.f, 0.4f).SetEase(Ease::OutBack);
  if (_titleImageCanvasGroup) UiTweens::Fade(*_titleImageCanvasGroup, 1.f, 0.3f).SetEase(Ease::Linear);
  for (const Ref<ParticleSystem>& confetti : _confettiEffects)
    if (confetti) confetti->Play();
  if (_nextLevelButtonCanvasGroup) {
    // The callback holds the button's own Ref and checks it, so it does not depend on this window
    // when the fade ends.
    Ref<RoundedButton> button = _nextLevelButton;
    // The pulse waits for the fade: it starts about 0.3 + 0.4 = 0.7 s after the routine begins.
    UiTweens::Fade(*_nextLevelButtonCanvasGroup, 1.f, 0.4f).SetEase(Ease::Linear).OnComplete([button] {
      if (button) button->StartAnimation();
    });
  } else if (_nextLevelButton) {
    // With no canvas group there is no fade to wait for, so the pulse starts right away.
    _nextLevelButton->StartAnimation();
  }
}

}  // namespace ml
