/*
 * Keeps one running sum and one rise. A caller sets the value first and then calls Animate, which
 * begins or restarts the motion.
 */
#include "game/ui/windows/GainedMoneyValueText.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/SaturatingInt.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"

namespace ml {

void GainedMoneyValueText::Fields(FieldVisitor& f) {
  FloatingText::Fields(f);
  f("_currentValue", _currentValue);
}

void GainedMoneyValueText::SetValue(int value) {
  // Gains of 5 and then 7 show "+12"; a sum past the int range stays at the limit instead of
  // wrapping.
  _currentValue = SaturatingAdd(_currentValue, value);
  SetText("+" + std::to_string(_currentValue));
}

void GainedMoneyValueText::Animate() {
  Transform& t = GetTransform();
  if (riseTween_.IsActive()) {
    riseTween_.Kill();
    // Without this reset, quick gains would push the text higher each time.
    t.SetLocalPosition(riseStart_);
  } else {
    riseStart_ = t.LocalPosition();
  }
  Ref<SceneObject> self(&GetSceneObject());
  riseTween_ = TransformTweens::LocalMoveY(t, riseStart_.y + RISE, RISE_TIME).SetEase(Ease::InQuad).OnComplete([self] {
    if (self) Destroy(self.Get());
  });
}

}  // namespace ml
