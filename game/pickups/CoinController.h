#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Prefab.h"
#include "engine/tween/Tween.h"

namespace ml {

// A coin on the course: spins until the character (PLAYER layer) touches
// it, then announces CoinPicked, rises, spins fast and leaves a burst.
class CoinController final : public Behaviour {
 public:
  Transform* SpinModel() const;
  // The pick area.
  Ref<SphereCollider> Collider;

  void Fields(FieldVisitor& f) override;
  void Start() override;
  void OnTriggerEnter(ml::Collider& other) override;

  static constexpr float SPIN_SECONDS = 1.5f;
  static constexpr float PICKED_SPIN_SECONDS = 0.2f;
  static constexpr float RISE = 2.f;
  static constexpr float RISE_SECONDS = 0.3f;

 private:
  Routine PickupRoutine();
  void SpawnPickedEffect();

  Ref<SceneObject> _coinMesh;
  Prefab _pickedEffect;
  Tween _rotateTween;
  bool picked_ = false;
};

}  // namespace ml
