#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ml {

class ParticleSystem;

// The character's celebration effects.
class CharacterEffectRenderer : public Behaviour {
 public:
  void PlayFallingConfettiEffect();
  // Every confetti burst, in order.
  void PlayConfetti();

  void Fields(FieldVisitor& f) override;

 private:
  Ref<ParticleSystem> _fallingConfettiEffect;
  std::vector<Ref<ParticleSystem>> _confettiEffects;
};

}  // namespace ml
