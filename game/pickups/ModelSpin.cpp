/*
 * Builds the endless turn about the vertical axis; FastBeyond360 keeps a full 360 degrees from
 * counting as no rotation.
 */
#include "game/pickups/ModelSpin.h"

#include "engine/tween/TransformTweens.h"

namespace ml {

Tween ModelSpin::Start(Transform& model, float seconds) {
  return TransformTweens::LocalRotate(model, {0, 360, 0}, seconds, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart);
}

}  // namespace ml
