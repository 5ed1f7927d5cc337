#include "game/pickups/GamblingMachine.h"

#include "engine/reflect/FieldVisitor.h"

namespace ml {

void GamblingMachine::Fields(FieldVisitor& f) {
  f("_collider", _collider);
  f("_winEffects", _winEffects);
}

void GamblingMachine::PlayWin() {
  PlayLose();
  for (const Ref<ParticleSystem>& effect : _winEffects)
    if (effect) effect->Play();
}

void GamblingMachine::PlayLose() {
  if (_collider) _collider->SetEnabled(false);
}

}  // namespace ml
