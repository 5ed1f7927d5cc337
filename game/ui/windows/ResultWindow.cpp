/*
 * Tallies what a level earns, pays it into the saved balance and plays the closing screen. Coin
 * events and AddResultMoney feed _pickedCoinCount during the run, then OnFinishedEndGame stores
 * the multiplier and credits the product. WindowWillAppear books the skin gift and starts the
 * routine that counts the earnings up. The multiplier must arrive before that count begins,
 * because ShownEarnings otherwise still uses 1. Payment and display share MultipliedEarnings, so
 * they agree as long as the tally does not change between them.
 */
#include "game/ui/windows/ResultWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/loop/Random.h"
#include "engine/platform/Haptics.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameSetting.h"
#include "game/config/SaveDataManager.h"
#include "game/core/GameSounds.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/core/flow/GameManager.h"
#include "game/ui/widgets/ButtonBinding.h"
#include "game/ui/widgets/FunctionalButton.h"
#include "game/ui/widgets/UiTweens.h"
#include "game/ui/windows/LevelLabel.h"
#include "game/ui/windows/StoredCoinArea.h"
#include "game/ui/windows/UIManager.h"
#include "game/ui/windows/WindowSlides.h"

namespace ml {
namespace {

// Takes 64 bits so that callers can add two ints without overflow before the limit applies:
// 2147483647 + 5 comes back as 2147483647.
int ClampToBalance(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, INT32_MAX)); }

// Clamped before it becomes an integer: a product that is not a number (a
// NaN multiplier, or an endless one times nothing) earns nothing, and one
// beyond the balance's range earns the most a balance holds.
int MultipliedEarnings(float multiplier, int earnings) {
  // Fractions round up in the player's favour: 1.5 times 5 coins is 7.5 and earns 8. A double
  // holds every int exactly, so large tallies lose nothing in the conversion.
  const double product = std::ceil(double(multiplier) * earnings);
  // Must come before the clamp, which would return a NaN unchanged; converting that to int is
  // undefined.
  if (std::isnan(product)) return 0;
  return static_cast<int>(std::clamp(product, 0.0, double(INT32_MAX)));
}

}  // namespace

// The coin pool, uiManager_ and the gift state are left out because Awake, PrepareCoinShower and
// BookGift fill them at run time.
void ResultWindow::Fields(FieldVisitor& f) {
  f("_popCoinCountWhenRewarded", _popCoinCountWhenRewarded);
  f("_windowCanvasGroup", _windowCanvasGroup);
  f("_storedCoinArea", _storedCoinArea);
  f("_headerAreaRect", _headerAreaRect);
  f("_clearLevelText", _clearLevelText);
  f("_clearTextsRect", _clearTextsRect);
  f("_nonRVCoinText", _nonRVCoinText);
  f("_nonRVCoinAreaRect", _nonRVCoinAreaRect);
  f("_radialImage", _radialImage);
  f("_nextLevelButton", _nextLevelButton);
  f("_noThanksButton", _noThanksButton);
  f("_collectedCoinImagePrefab", _collectedCoinImagePrefab);
  f("_giftBar", _giftBar);
  f("_giftBarFill", _giftBarFill);
  f("_giftProgressText", _giftProgressText);
}

void ResultWindow::Awake() {
  InGameEvents::Subscribe(this);
  uiManager_ = GetComponentInParent<UIManager>(true);
  if (_nextLevelButton) BindClick(_nextLevelButton->GetButton(), *this, &ResultWindow::OnClickNormalCoinButton);
}

// Pairs with the Subscribe in Awake, which registered this object by plain pointer.
void ResultWindow::OnDestroy() { InGameEvents::Dispose(this); }

// Sets the pose that AnimateViews later undoes: header and title moved up, everything else hidden
// until its turn.
void ResultWindow::Start() {
  if (_headerAreaRect) WindowSlides::PlaceAboveView(*_headerAreaRect);
  if (_clearTextsRect) WindowSlides::RaiseByHeight(*_clearTextsRect);
  // The level is not booked yet, so this is the number of the level played.
  if (_clearLevelText) _clearLevelText->SetText(LocalizedLevelText());
  if (_nonRVCoinAreaRect) {
    // Starts at double size so that AnimateViews can shrink it to 1 and make it land like a stamp.
    _nonRVCoinAreaRect->GetTransform().SetLocalScale(Vec3::One() * 2.f);
    _nonRVCoinAreaRect->GetSceneObject().SetActive(false);
  }
  if (_radialImage) _radialImage->GetSceneObject().SetActive(false);
  if (_nextLevelButton) _nextLevelButton->GetSceneObject().SetActive(false);
  if (_noThanksButton) _noThanksButton->SetActive(false);
  if (_giftBar) _giftBar->SetActive(false);
  PrepareCoinShower();
}

// Builds the coins in advance and keeps them inactive, so ShowCoinCollectUI only has to switch
// them on.
void ResultWindow::PrepareCoinShower() {
  if (_popCoinCountWhenRewarded <= 0 || !_storedCoinArea) return;
  Transform* parent = _storedCoinArea->GetTransform().Parent();
  const Vec3 from = _nextLevelButton ? _nextLevelButton->GetTransform().Position() : GetTransform().Position();
  for (int i = 0; i < _popCoinCountWhenRewarded; ++i) {
    SceneObject* coin = Instantiate(_collectedCoinImagePrefab, parent);
    if (!coin) {
      Logger::Error("ResultWindow: cannot instantiate coin template '" + _collectedCoinImagePrefab.Name() + "'");
      return;
    }
    // Clears the local offset and rotation first, then sets the world position; the other way
    // round, the coin would end at its parent's origin instead of the button.
    coin->GetTransform().SetLocalPositionAndRotation(Vec3::Zero(), Quat::Identity());
    coin->GetTransform().SetPosition(from);
    _coinIconPool.push_back(coin);
    coin->SetActive(false);
  }
}

// Widened before adding, so a loss larger than the tally stops at zero: 3 coins and -10 give 0.
void ResultWindow::AddResultMoney(int value) { _pickedCoinCount = ClampToBalance(int64_t(_pickedCoinCount) + value); }

void ResultWindow::OnTriggerEvent(GameEventType eventType) {
  // One coin per event; the limit check prevents signed overflow.
  if (eventType == GameEventType::CoinPicked && _pickedCoinCount < INT32_MAX) ++_pickedCoinCount;
}

int ResultWindow::ShownEarnings() const { return MultipliedEarnings(_coinMultiplierInEndGame, _pickedCoinCount); }

// Booking comes first because the routine reads giftStep_ and giftShown_ for the bar and the
// reward window.
void ResultWindow::WindowWillAppear() {
  BookGift();
  StartRoutine(AnimateViews());
}

void ResultWindow::BookGift() {
  // A second appearance shows the same level: it books nothing more.
  if (giftShown_) return;
  SaveDataManager* manager = SaveDataManager::Instance();
  const auto skins = GameSetting::Skin();
  // Leaving here, or below when no locked skin remains, keeps giftShown_ false, so the bar stays
  // hidden and no progress is added.
  if (!manager || !skins) return;
  SaveData& save = manager->Data();
  if (SkinGift::NextLockedSkin(save, static_cast<int32_t>(skins->KeyboardSkins().size())) < 0) return;
  giftStep_ = SkinGift::AddLevelProgress(save, *skins);
  giftShown_ = true;
  if (giftStep_.unlockedSkin >= 0) InGameEvents::Trigger(GameEventType::SkinUnlocked);
}

void ResultWindow::FillGiftBar() {
  if (!giftShown_ || !_giftBar) return;
  _giftBar->SetActive(true);
  const bool unlocked = giftStep_.unlockedSkin >= 0;
  // On an unlock the bar runs to the full mark, whatever progressAfter holds.
  const int32_t to = unlocked ? SkinGift::FULL : giftStep_.progressAfter;
  if (_giftBarFill) {
    // Sets the starting fill before the tween, so the bar visibly grows from the progress held
    // before this level.
    _giftBarFill->SetFillAmount(SkinGift::Fill(giftStep_.progressBefore));
    UiTweens::FillAmount(*_giftBarFill, SkinGift::Fill(to), GIFT_FILL_SECONDS).SetEase(Ease::OutCubic);
  }
  if (_giftProgressText) {
    // The callback holds a Ref rather than this and checks it on every step, since the label may
    // be gone before the tween ends.
    Ref<Label> text = _giftProgressText;
    text->SetText(std::to_string(giftStep_.progressBefore) + "%");
    Tweens::Value(giftStep_.progressBefore, to, GIFT_FILL_SECONDS, [text](int v) {
      if (text) text->SetText(std::to_string(v) + "%");
    }).SetTarget(*_giftProgressText);
  }
}

Routine ResultWindow::AnimateViews() {
  if (_headerAreaRect) WindowSlides::SlideHeaderIn(*_headerAreaRect, 0.3f);
  if (_clearTextsRect) WindowSlides::DropByHeight(*_clearTextsRect);
  co_await WaitSeconds{0.8f};
  if (_nonRVCoinText) _nonRVCoinText->SetText("0");
  Tween panelScale;
  if (_nonRVCoinAreaRect) {
    _nonRVCoinAreaRect->GetSceneObject().SetActive(true);
    Ref<Label> text = _nonRVCoinText;
    const int earnings = ShownEarnings();
    // Shared storage, because the tick time must persist between calls of the callback and outlive
    // this block.
    auto lastTick = std::make_shared<uint64_t>(0);
    Tweens::Value(0, earnings, 0.7f, [text, earnings, lastTick](int v) {
      if (text) text->SetText(std::to_string(v));
      // The count ticks as it climbs, a little higher each time; a few
      // ticks a second, however many numbers it passes.
      if (v == 0 || Time::FrameCount() < *lastTick + TICK_FRAMES) return;
      *lastTick = Time::FrameCount();
      // The last argument climbs from 1 to 1.5 with the count: at 100 of 200 it is 1.25. The max
      // keeps the divisor at 1 or more.
      GameSounds::Play(GameSounds::GAUGE_TICK, 1.f, 1.f + 0.5f * static_cast<float>(v) / std::max(earnings, 1));
    }).SetTarget(*_nonRVCoinAreaRect);
    Transform& panel = _nonRVCoinAreaRect->GetTransform();
    // Delay and duration total 0.9 seconds, longer than the 0.7-second count, so the final number
    // stands before the panel lands.
    panelScale = TransformTweens::Scale(panel, 1.f, 0.6f).SetEase(Ease::InExpo).SetDelay(0.3f);
  }
  FillGiftBar();
  co_await WaitFor(panelScale);
  // The earnings panel lands with the multiplied sum on it.
  if (_nonRVCoinAreaRect) GameSounds::Play(GameSounds::MULTIPLIER_LAND);
  if (_radialImage) {
    _radialImage->GetSceneObject().SetActive(true);
    // Linear easing keeps the speed constant, so successive turns join without a pause.
    TransformTweens::LocalRotate(_radialImage->GetTransform(), {0, 0, -360.f}, 4.f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
  }
  if (_nextLevelButton) {
    _nextLevelButton->GetSceneObject().SetActive(true);
    _nextLevelButton->StartAnimation();
  }
  // The new skin is celebrated where the level would go on; its window goes on too.
  if (giftStep_.unlockedSkin >= 0 && uiManager_)
    uiManager_->SetWindowVisible(WindowType::SkinReward, true, UIManager::POPUP_FADE, 0);
}

void ResultWindow::OnClickNormalCoinButton() {
  // One press only: the window takes no touches from now on.
  if (_windowCanvasGroup) _windowCanvasGroup->SetBlocksRaycasts(false);
  GameManager::ReloadMainScene();
}

// Every call pays the earnings again, so call it once per level, after the last coin is tallied.
void ResultWindow::OnFinishedEndGame(float coinMultiplier) {
  _coinMultiplierInEndGame = coinMultiplier;
  // Refreshed before the credit, so the display can only read the old balance here.
  if (_storedCoinArea) _storedCoinArea->Refresh();
  if (SaveDataManager* save = SaveDataManager::Instance()) {
    int32_t& balance = save->Data().StoredCoin;
    // With 100 saved, 10 coins and a multiplier of 2.5, the balance becomes 125. The reference
    // above makes this write straight into the save record.
    balance = ClampToBalance(int64_t(balance) + MultipliedEarnings(coinMultiplier, _pickedCoinCount));
  }
  // The coin shower counts the display up to the credited balance.
  if (_storedCoinArea) _storedCoinArea->KeepShownNumber();
}

Routine ResultWindow::ShowCoinCollectUI(int coinValue, std::function<void()> onComplete) {
  Ref<StoredCoinArea> area = _storedCoinArea;
  if (!area) co_return;
  area->IncrementalAnimation(coinValue, 1.f, 0.5f);
  // The landing callbacks share this counter and the completion function, which must live on after
  // the routine has finished.
  auto arrived = std::make_shared<int>(0);
  const int expected = _popCoinCountWhenRewarded;
  auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
  // A copy, because the routine pauses between coins and the member could change meanwhile.
  const std::vector<Ref<SceneObject>> pool = _coinIconPool;
  for (const Ref<SceneObject>& coin : pool) {
    if (!coin) continue;
    coin->SetActive(true);
    Transform& t = coin->GetTransform();
    const Vec2 r = Random::InsideUnitCircle();
    // The scatter lasts 0.3 seconds and the flight below waits 0.35, so the two moves never pull
    // on the coin at once.
    TransformTweens::LocalMove(t, t.LocalPosition() + Vec3{200.f * r.x, 200.f * r.y, 0}, 0.3f).SetEase(Ease::OutQuart);
    const Vec3 icon =
        area->CoinImageRect() ? area->CoinImageRect()->GetTransform().Position() : area->GetTransform().Position();
    TransformTweens::Move(t, icon, 0.4f)
        .SetEase(Ease::InQuart)
        .SetDelay(0.35f)
        .OnComplete([area, coin, arrived, expected, done] {
          if (area) area->RippleView();
          if (coin) coin->SetActive(false);
          Haptics::Haptic(HapticType::LightImpact);
          // Only the landing that reaches the expected number reports completion; an empty
          // function is skipped.
          if (++*arrived == expected && *done) (*done)();
        });
    // Staggers the launches so the coins stream: with 10 coins the last starts about 0.18 seconds
    // after the first.
    co_await WaitSeconds{0.02f};
  }
}

}  // namespace ml
