/*
 * Plays the looks of a money pile: spin and glow from Awake on, a flash and a burst when it is
 * stacked, and a burst when it is lost. The referenced parts are checked before use, so a pile
 * lacking one skips that look. _rotateTween is shared by the spin methods: StartAnimate replaces
 * it and StopAnimate rewinds it.
 */
#include "game/pickups/PickableResource.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/pickups/ModelSpin.h"

namespace ml {

void PickableResource::Fields(FieldVisitor& f) {
  f("_resourceType", _resourceType);
  f("_collider", _collider);
  f("_resourceModel", _resourceModel);
  f("_fitEffectPlane", _fitEffectPlane);
  f("_dollarExplosionEffect", _dollarExplosionEffect);
  f("_glowEffect", _glowEffect);
  f("_topDetail", _topDetail);
}

void PickableResource::Awake() {
  // The flash plane stays hidden until PlayStackEffect switches it on.
  if (_fitEffectPlane) _fitEffectPlane->GetSceneObject().SetActive(false);
  StartAnimate();
  StartGlow();
}

void PickableResource::SetPickAreaEnabled(bool isEnabled) {
  if (_collider) _collider->SetEnabled(isEnabled);
}

void PickableResource::StartAnimate() {
  _rotateTween.Kill();
  if (_resourceModel) _rotateTween = ModelSpin::Start(*_resourceModel, SPIN_SECONDS);
}

// Rewinding returns the model to its starting angle, where a plain kill would leave it at whatever
// angle it had reached.
void PickableResource::StopAnimate() { _rotateTween.Rewind(true); }

void PickableResource::StartGlow() {
  if (!_glowEffect) return;
  // StopGlow switches this object off, so it has to be active again before Play.
  _glowEffect->GetSceneObject().SetActive(true);
  _glowEffect->Play();
}

void PickableResource::StopGlow() {
  if (!_glowEffect) return;
  _glowEffect->Stop();
  _glowEffect->GetSceneObject().SetActive(false);
}

void PickableResource::PlayStackEffect() {
  if (MeshRenderer* plane = _fitEffectPlane.Get()) {
    plane->GetSceneObject().SetActive(true);
    TransformTweens::Scale(plane->GetTransform(), FLASH_END_SCALE, FLASH_SECONDS).SetEase(Ease::OutCubic);
    // The renderer's own instance, so that the shared flash material stays opaque.
    if (std::shared_ptr<Material> m = plane->Material()) {
      // Both lambdas hold the shared pointer by value, which keeps the material alive as long as
      // the tween needs it.
      Tweens::To<float>([m] { return m->Color().a; },
                        [m](float a) {
                          // The whole colour is read and written back, so the fade to 0 changes
                          // alpha alone.
                          Color c = m->Color();
                          c.a = a;
                          m->SetColor(c);
                        },
                        0.f, FLASH_SECONDS)
          .SetEase(Ease::OutCubic)
          .SetTarget(*plane);
    }
  }
  if (_dollarExplosionEffect) _dollarExplosionEffect->Play();
}

void PickableResource::SetCovered(bool covered) {
  if (_topDetail) _topDetail->SetEnabled(!covered);
}

void PickableResource::PlayLostEffect() {
  if (!_dollarExplosionEffect) return;
  // Out from under the pile, so it keeps playing once the pile is switched off.
  _dollarExplosionEffect->GetTransform().SetParent(GetTransform().Parent(), true);
  _dollarExplosionEffect->Play();
}

}  // namespace ml
