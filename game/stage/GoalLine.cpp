#include "game/stage/GoalLine.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/physics/Collider.h"

namespace ml {

void GoalLine::Fields(FieldVisitor& f) {
  f("_endGameType", _endGameType);
  f("_collider", _collider);
}

}  // namespace ml
