#pragma once
#include "engine/math/Vec3.h"
#include "engine/tween/Tween.h"
#include "game/ui/widgets/FloatingText.h"

namespace ml {

// The rising gained amount: gains that follow within its one-second rise
// add up in it, and each restarts the rise from the same starting point.
class GainedMoneyValueText : public FloatingText {
 public:
  static constexpr float RISE = 120.f;
  static constexpr float RISE_TIME = 1.f;

  GainedMoneyValueText() : FloatingText("_rectTransform") {}

  // Adds to the sum shown ("+" and the sum).
  void SetValue(int value);
  // (Re)starts the rise; the text destroys itself when a rise completes.
  void Animate();
  int CurrentValue() const { return _currentValue; }

  void Fields(FieldVisitor& f) override;

 private:
  int _currentValue = 0;
  Tween riseTween_;
  Vec3 riseStart_;
};

}  // namespace ml
