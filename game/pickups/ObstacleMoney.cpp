/*
 * Starts the obstacle model's endless spin, ending the previous one first so that a repeated
 * StartAnimate leaves one rotation running.
 */
#include "game/pickups/ObstacleMoney.h"

#include "engine/reflect/FieldVisitor.h"
#include "game/pickups/ModelSpin.h"

namespace ml {

void ObstacleMoney::Fields(FieldVisitor& f) {
  f("_priceValue", _priceValue);
  f("_resourceModel", _resourceModel);
}

void ObstacleMoney::StartAnimate() {
  _rotateTween.Kill();
  if (_resourceModel) _rotateTween = ModelSpin::Start(*_resourceModel, SPIN_SECONDS);
}

}  // namespace ml
