#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/tween/Sequence.h"

namespace ml {

class Button;
class RectTransform;

// A button that pulses twice per 3.2-second cycle and sweeps a twinkle
// across itself once per cycle.
class RoundedButton : public Behaviour {
 public:
  static constexpr float DISABLED_ALPHA = 0.4f;

  void StartAnimation();
  void StopAnimation();
  void SetInteractable(bool interactable);

  Button* GetButton() const { return _button.Get(); }
  bool IsAnimating() const { return _scaleSeq.IsPlaying() || _twinkleSeq.IsPlaying(); }

  void Fields(FieldVisitor& f) override;
  void Awake() override;

 private:
  void TwinkleOnce();
  float SweepTarget() const;

  bool _useTwinkleEffect = true;
  bool _useScaleAnimation = true;
  Ref<SceneObject> _twinkleEffect;
  Ref<Button> _button;
  Ref<RectTransform> _twinkleEffectRect;
  Vec2 _twinkleEffectDefaultPos;
  Sequence _scaleSeq;
  Sequence _twinkleSeq;
};

}  // namespace ml
