/*
 * Glides a money pile to a world position at constant speed and reports its arrival.
 */
#include "game/pickups/PickableMoney.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"

namespace ml {

void PickableMoney::Fields(FieldVisitor& f) { f("_priceValue", _priceValue); }

void PickableMoney::Move(Vec3 movedPos, std::function<void()> onCompleted) {
  Tween t = TransformTweens::Move(GetTransform(), movedPos, MOVE_SECONDS).SetEase(Ease::Linear);
  // An empty function is not attached, so callers may leave the callback out.
  if (onCompleted) t.OnComplete(std::move(onCompleted));
}

}  // namespace ml
