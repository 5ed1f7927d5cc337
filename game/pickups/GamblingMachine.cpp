/*
 * Plays a gambling machine's reaction to an outcome: win or lose switches the trigger off at once
 * and schedules its sound for when the spin has run SPIN_SECONDS, while the win effects start
 * immediately.
 */
#include "game/pickups/GamblingMachine.h"

#include "engine/reflect/FieldVisitor.h"
#include "game/core/GameSounds.h"

namespace ml {

void GamblingMachine::Fields(FieldVisitor& f) {
  f("_collider", _collider);
  f("_winEffects", _winEffects);
}

void GamblingMachine::PlayWin() {
  if (_collider) _collider->SetEnabled(false);
  GameSounds::PlayAfter(*this, SPIN_SECONDS, GameSounds::GAMBLE_WIN);
  for (const Ref<ParticleSystem>& effect : _winEffects)
    if (effect) effect->Play();
}

void GamblingMachine::PlayLose() {
  if (_collider) _collider->SetEnabled(false);
  GameSounds::PlayAfter(*this, SPIN_SECONDS, GameSounds::GAMBLE_LOSE);
}

}  // namespace ml
