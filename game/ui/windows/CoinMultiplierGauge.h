#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace ml {

class RectTransform;

// A cursor that swings back and forth over zones worth ×2 to ×5 until it
// is stopped.
class CoinMultiplierGauge : public Behaviour {
 public:
  bool IsStopped() const { return isStopped_; }
  int NowMultiplier() const { return nowMultiplier_; }

  // The zone under the cursor at a swing progress in [0, 1]: ×5 in the
  // middle fifth, then ×4, ×3 and ×2 towards the ends.
  static int MultiplierAt(float progress);

  void StartCursor(std::function<void(int)> onValueChanged);
  void StopCursor();

  void Fields(FieldVisitor& f) override;
  void Awake() override;

 private:
  void Swing(float progress, const std::function<void(int)>& onValueChanged);

  float _cursorMoveAngle = 120.f;
  Ref<RectTransform> _cursorRect;
  Ref<RectTransform> _cursorImage;
  bool isStopped_ = true;
  int nowMultiplier_ = 2;
  float _cursorDefaultAngle = 0.f;
  Tween _gaugeTween;
  Tween pulseTween_;
};

}  // namespace ml
