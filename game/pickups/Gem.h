/*
 * Declares a gem that begins to spin and sparkle by itself in Start and can be stopped and
 * restarted from outside.
 */
#pragma once
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace ml {

// A decorative gem: spins and sparkles.
class Gem final : public Behaviour {
 public:
  Transform* SpinModel() const { return _gemModel.Get(); }
  void StartAnimate();
  void StopAnimate();

  void Fields(FieldVisitor& f) override;
  void Start() override { StartAnimate(); }

  static constexpr float SPIN_SECONDS = 2.5f;

 private:
  Ref<Transform> _gemModel;
  Ref<ParticleSystem> _sparkleEffect;  // may be absent
  // Holds the running spin so that StopAnimate can end it.
  Tween _rotateTween;
};

}  // namespace ml
