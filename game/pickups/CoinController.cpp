/*
 * Keeps a coin spinning until a collider on the player layer enters it, then reports the pickup
 * once and runs a routine that spins the mesh faster while it rises, leaves an effect behind and
 * destroys the coin.
 */
#include "game/pickups/CoinController.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/pickups/ModelSpin.h"

namespace ml {

Transform* CoinController::SpinModel() const { return _coinMesh ? &_coinMesh->GetTransform() : nullptr; }

void CoinController::Fields(FieldVisitor& f) {
  f("Collider", Collider);
  f("_coinMesh", _coinMesh);
  f("_pickedEffect", _pickedEffect);
}

void CoinController::Start() {
  if (_coinMesh) _rotateTween = ModelSpin::Start(_coinMesh->GetTransform(), SPIN_SECONDS);
}

void CoinController::OnTriggerEnter(ml::Collider& other) {
  if (other.GetSceneObject().Layer() != Layers::PLAYER) return;
  // Two of the character's colliders may enter in the same physics step.
  if (picked_) return;
  picked_ = true;
  InGameEvents::Trigger(GameEventType::CoinPicked);
  StartRoutine(PickupRoutine());
}

Routine CoinController::PickupRoutine() {
  if (Collider) Collider->SetEnabled(false);
  // The idle spin has to end first, or two tweens would turn the same mesh.
  _rotateTween.Kill();
  Tween fastSpin;
  if (_coinMesh) {
    Transform& mesh = _coinMesh->GetTransform();
    fastSpin = ModelSpin::Start(mesh, PICKED_SPIN_SECONDS);
    TransformTweens::MoveY(mesh, mesh.Position().y + RISE, RISE_SECONDS).SetEase(Ease::OutCirc);
  }
  // Waits as long as the rise lasts, so the effect appears where the mesh ends up.
  co_await WaitSeconds{RISE_SECONDS};
  fastSpin.Kill();
  // Must come before Destroy, as it reads the mesh's position and the coin's parent.
  SpawnPickedEffect();
  Destroy(&GetSceneObject());
}

void CoinController::SpawnPickedEffect() {
  if (!_pickedEffect) return;
  SceneObject* effect = Instantiate(_pickedEffect);
  if (!effect) {
    Logger::Error("CoinController: picked effect '" + _pickedEffect.Name() + "' could not be created");
    return;
  }
  Transform& t = effect->GetTransform();
  // Parented beside the coin, not under it, so the effect is not destroyed along with the coin.
  t.SetParent(GetTransform().Parent(), true);
  t.SetPosition(_coinMesh ? _coinMesh->GetTransform().Position() : GetTransform().Position());
  t.SetLocalScale(Vec3::One());
  if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
}

}  // namespace ml
