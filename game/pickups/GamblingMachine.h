#pragma once
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace ml {

// A machine that plays a win or lose reaction once and then goes quiet; the
// player core decides the outcome and moves the money.
class GamblingMachine : public Behaviour {
 public:
  // Switches the trigger off and plays every celebration effect in order.
  void PlayWin();
  // Switches the trigger off.
  void PlayLose();

  void Fields(FieldVisitor& f) override;

  // The outcome is heard once the spin has played this long.
  static constexpr float SPIN_SECONDS = 0.6f;

 private:
  Ref<ml::Collider> _collider;
  std::vector<Ref<ParticleSystem>> _winEffects;
};

}  // namespace ml
