/*
 * Runs a gem's spin and sparkle, keeping the spin's tween handle so that it can be ended later.
 */
#include "game/pickups/Gem.h"

#include "engine/reflect/FieldVisitor.h"
#include "game/pickups/ModelSpin.h"

namespace ml {

void Gem::Fields(FieldVisitor& f) {
  f("_gemModel", _gemModel);
  f("_sparkleEffect", _sparkleEffect);
}

void Gem::StartAnimate() {
  // The spin loops forever, so overwriting the handle without killing it would leave the old one
  // turning the model.
  _rotateTween.Kill();
  if (_gemModel) _rotateTween = ModelSpin::Start(*_gemModel, SPIN_SECONDS);
  if (_sparkleEffect) _sparkleEffect->Play();
}

void Gem::StopAnimate() {
  _rotateTween.Kill();
  if (_sparkleEffect) _sparkleEffect->Stop();
}

}  // namespace ml
