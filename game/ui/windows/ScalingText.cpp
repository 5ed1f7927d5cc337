/*
 * Pops a text from zero scale, then shrinks it back; both tweens start together, so the second's
 * delay includes the pop.
 */
#include "game/ui/windows/ScalingText.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"

namespace ml {

void ScalingText::Awake() { GetTransform().SetLocalScale(Vec3::Zero()); }

void ScalingText::Start() {
  TransformTweens::Scale(GetTransform(), 1.f, 0.3f).SetEase(Ease::OutBack);
  TransformTweens::Scale(GetTransform(), 0.f, 0.3f).SetEase(Ease::InBack).SetDelay(2.f);
}

}  // namespace ml
