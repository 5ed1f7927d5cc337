#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace ml {

class Label;
class RectTransform;

// The coin balance display: shows the saved balance, pulses, adds to its
// shown number and counts it up or down. It re-reads the balance whenever it
// comes into view, not only when enabled (windows that are hidden by fading
// alone keep their displays enabled all level long), and whenever the balance
// changes while it is in view: only the playing window is told of each
// change, yet the shop's display stands beside it through every purchase.
class StoredCoinArea : public Behaviour {
 public:
  RectTransform* CoinImageRect() const { return _coinImageRect.Get(); }
  Label* CoinText() const { return _coinText.Get(); }

  // Shows the saved balance.
  void Refresh();
  // Adds to the shown number (a label that holds no number stays as it is).
  void Increment(int value);
  void RippleView();
  void RippleIcon();
  // Counts the shown number by `value` (never below 0) over `animTime`
  // seconds after `delay`; a running count stops where it is first.
  void IncrementalAnimation(int value, float animTime, float delay, std::function<void()> onComplete = {});
  // The owner shows the balance's latest change its own way (a count-up to
  // come): the display keeps its number instead of jumping to the balance.
  void KeepShownNumber();

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  // The shown number, when the label holds one.
  bool ShownNumber(int& out) const;
  void SetShown(int value);
  // The balance differs from the one last read or kept.
  bool BalanceMoved() const;

  Ref<RectTransform> _coinImageRect;
  Ref<Label> _coinText;
  Tween _incrementalTween;
  Tween rippleTween_;
  Tween iconRippleTween_;
  bool wasInView_ = false;
  CanvasGroup::StateCache groups_;
  int32_t readBalance_ = 0;
};

}  // namespace ml
