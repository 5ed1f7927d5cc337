/*
 * Hands the end type and the collider to the field visitor by name.
 */
#include "game/stage/GoalLine.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

void GoalLine::Fields(FieldVisitor& f) {
  f("_endGameType", _endGameType);
  f("_collider", _collider);
}

}  // namespace ml
