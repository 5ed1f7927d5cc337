/*
 * Passes routine calls to the world, with this behaviour as their owner, and manages the resting
 * bit for Update. The behaviour must already be attached to a scene object.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace ml {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return GetSceneObject().GetWorld().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { GetSceneObject().GetWorld().Routines().Stop(handle); }

void Behaviour::SetUpdateResting(bool resting) {
  const auto bits =
      static_cast<unsigned char>(resting ? restingHooks_ | HOOK_BIT_UPDATE : restingHooks_ & ~HOOK_BIT_UPDATE);
  // Repeating the current state stops here, so the world hears only of real changes.
  if (bits == restingHooks_) return;
  restingHooks_ = bits;
  GetSceneObject().GetWorld().NoteRunChange();
}

void Behaviour::StopAllRoutines() { GetSceneObject().GetWorld().Routines().StopAll(*this); }

}  // namespace ml
