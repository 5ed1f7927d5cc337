#include "engine/core/Behaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace ml {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return GetSceneObject().GetWorld().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { GetSceneObject().GetWorld().Routines().Stop(handle); }

void Behaviour::StopAllRoutines() { GetSceneObject().GetWorld().Routines().StopAll(*this); }

}  // namespace ml
