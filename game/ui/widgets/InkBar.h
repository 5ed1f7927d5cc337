#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Tween.h"

namespace ml {

class Image;

// A fill bar coloured by how full it is, with a blinking alert overlay.
class InkBar : public Behaviour {
 public:
  static constexpr float GOOD_FROM = 0.75f;
  static constexpr float AVERAGE_FROM = 0.2f;

  void SetBarValue(float ratioValue, float animTime);
  void ShowAlert();
  void HideAlert();
  void SetScaleRatio(float ratio);
  void RippleView();
  void MoveEndgamePos();

  // The state colour for a fill amount.
  Color ColorFor(float fill) const;

  void Fields(FieldVisitor& f) override;
  void Awake() override;

 private:
  void ApplyFill(float fill);

  Color _goodStateColor{0.2f, 0.85f, 0.3f, 1.f};
  Color _averageStateColor{1.f, 0.8f, 0.1f, 1.f};
  Color _fairStateColor{0.95f, 0.2f, 0.2f, 1.f};
  Ref<Image> _barFillImage;
  Ref<Image> _alertImage;
  Vec3 _defaultScale = Vec3::One();
  Tween _barFillSeq;
  Tween _alertBlinkTween;
};

}  // namespace ml
