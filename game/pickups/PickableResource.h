#pragma once
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/pickups/ResourceType.h"

namespace ml {

// A money pile, lying on the course or carried on the character's back:
// spins and glows while it lies, flashes when it lands in its slot, bursts
// when it is lost.
class PickableResource final : public Behaviour {
 public:
  // The model that spins while the pile lies on the course.
  Transform* SpinModel() const { return _resourceModel.Get(); }
  ml::ResourceType ResourceType() const { return _resourceType; }

  void SetPickAreaEnabled(bool isEnabled);
  void StartAnimate();
  void StopAnimate();
  void StartGlow();
  void StopGlow();
  void PlayStackEffect();
  void PlayLostEffect();
  // Hides the top detail while another pile lies on this one in the stack:
  // none of it shows there, and a full stack would draw dozens of them.
  void SetCovered(bool covered);

  void Fields(FieldVisitor& f) override;
  void Awake() override;

  static constexpr float SPIN_SECONDS = 2.5f;
  static constexpr float FLASH_SECONDS = 0.3f;
  static constexpr Vec3 FLASH_END_SCALE{0.195f, 1.f, 0.095f};

 private:
  ml::ResourceType _resourceType = ml::ResourceType::Money;
  Ref<ml::Collider> _collider;
  Ref<Transform> _resourceModel;
  Ref<MeshRenderer> _fitEffectPlane;
  Ref<ParticleSystem> _dollarExplosionEffect;
  Ref<ParticleSystem> _glowEffect;
  Ref<MeshRenderer> _topDetail;
  Tween _rotateTween;
};

}  // namespace ml
