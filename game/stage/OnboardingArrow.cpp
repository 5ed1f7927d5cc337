/*
 * Starts one endless tween on the arrow's height.
 */
#include "game/stage/OnboardingArrow.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"

namespace ml {

void OnboardingArrow::Fields(FieldVisitor& f) { f("_arrowModel", _arrowModel); }

void OnboardingArrow::Awake() {
  Transform& t = GetTransform();
  // The target is fixed from the starting height: an arrow at y 1 swings between 1 and 1.5.
  TransformTweens::MoveY(t, t.Position().y + BOB_HEIGHT, BOB_SECONDS)
      .SetEase(Ease::InOutQuad)
      .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace ml
