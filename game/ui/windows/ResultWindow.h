#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Prefab.h"
#include "game/config/SkinGift.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/player/IEarningsTally.h"
#include "game/ui/windows/IWindowLifecycle.h"

namespace ml {

class CanvasGroup;
class FunctionalButton;
class Image;
class Label;
class RectTransform;
class StoredCoinArea;
class UIManager;

// Closes a cleared level: counts the level's earnings during the run and
// counts them up when it appears; its button loads the next level. It also
// books the level's skin gift: its bar fills, and a full gift shows the skin
// reward window where the next-level button would appear.
class ResultWindow final : public Behaviour,
                           public IWindowLifecycle,
                           public IEventSubscribable<GameEventType>,
                           public IEventSubscribable<AdsEventType>,
                           public IEarningsTally {
 public:
  // Frames between two ticks of the earnings count.
  static constexpr uint64_t TICK_FRAMES = 3;

  static constexpr const char* TAG = IEarningsTally::TAG;

  // Adds a signed amount; the sum stays within 0 .. 2147483647.
  void AddResultMoney(int value) override;
  // The ribbon across the top of the window.
  RectTransform* HeaderArea() const { return _headerAreaRect.Get(); }
  // The level's title under the ribbon.
  RectTransform* ClearTextsArea() const { return _clearTextsRect.Get(); }
  // Multiplies the earnings and credits the product to the saved balance.
  void OnFinishedEndGame(float coinMultiplier);
  // Flies the prepared coin pictures into the balance display while it
  // counts up by `coinValue`; run it on this window.
  Routine ShowCoinCollectUI(int coinValue, std::function<void()> onComplete = {});
  void OnClickNormalCoinButton();

  int PickedCoinCount() const { return _pickedCoinCount; }
  // What the appear animation counts up to.
  int ShownEarnings() const;
  static constexpr float GIFT_FILL_SECONDS = 0.7f;
  // What this level's gift did; empty until the window appears.
  const SkinGift::Step& GiftStep() const { return giftStep_; }

  void WindowWillAppear() override;
  void WindowDidAppear() override {}
  void WindowWillDisappear() override {}
  void WindowDidDisappear() override {}
  void OnTriggerEvent(GameEventType eventType) override;
  void OnTriggerEvent(AdsEventType) override {}

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine AnimateViews();
  void BookGift();
  void FillGiftBar();
  void PrepareCoinShower();

  int _popCoinCountWhenRewarded = 0;
  Ref<CanvasGroup> _windowCanvasGroup;
  Ref<StoredCoinArea> _storedCoinArea;
  Ref<RectTransform> _headerAreaRect;
  Ref<Label> _clearLevelText;
  Ref<RectTransform> _clearTextsRect;
  Ref<Label> _nonRVCoinText;
  Ref<RectTransform> _nonRVCoinAreaRect;
  Ref<RectTransform> _radialImage;
  Ref<FunctionalButton> _nextLevelButton;
  Ref<SceneObject> _noThanksButton;
  Prefab _collectedCoinImagePrefab;
  std::vector<Ref<SceneObject>> _coinIconPool;
  int _pickedCoinCount = 0;
  float _coinMultiplierInEndGame = 1.f;
  Ref<SceneObject> _giftBar;
  Ref<Image> _giftBarFill;
  Ref<Label> _giftProgressText;
  Ref<UIManager> uiManager_;
  SkinGift::Step giftStep_;
  bool giftShown_ = false;
};

}  // namespace ml
