/*
 * Plays the character's confetti particle systems on request; the references are bound through
 * Fields, and a slot left empty is skipped, so the other effects still play.
 */
#include "game/player/CharacterEffectRenderer.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

void CharacterEffectRenderer::Fields(FieldVisitor& f) {
  f("_fallingConfettiEffect", _fallingConfettiEffect);
  f("_confettiEffects", _confettiEffects);
}

void CharacterEffectRenderer::PlayFallingConfettiEffect() {
  if (_fallingConfettiEffect) _fallingConfettiEffect->Play();
}

void CharacterEffectRenderer::PlayConfetti() {
  for (const Ref<ParticleSystem>& effect : _confettiEffects)
    if (effect) effect->Play();
}

}  // namespace ml
