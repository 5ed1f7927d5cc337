#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace ml {

class Image;

// A gauge in the world that fills once over a given time and reports when
// it is full.
class IntervalGauge : public Behaviour {
 public:
  bool IsAnimating() const { return isAnimating_; }

  // Fills from the current amount to full over `time`; a call while filling
  // restarts from the amount the running fill began at, and the earlier
  // completion is never reported.
  void Animate(float time, std::function<void()> OnComplete = {});
  // Back to the amount the last fill began at; the view stays visible.
  void ResetGauge();
  void HideGauge();

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  Color _gaugeColor = Color::White();
  Ref<Image> _gaugeFillImage;
  Ref<Transform> _canvas;
  Ref<Transform> _gaugeViewParent;
  bool isAnimating_ = false;
  Ref<Transform> _mainCamTransform;
  Tween _barFillTween;
  float fillStart_ = 0.f;
  bool hasFilled_ = false;
};

}  // namespace ml
