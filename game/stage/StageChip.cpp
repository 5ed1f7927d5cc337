/*
 * Exposes a course piece's two marker transforms to content.
 */
#include "game/stage/StageChip.h"

#include "engine/reflect/FieldVisitor.h"

namespace ml {

void StageChip::Fields(FieldVisitor& f) {
  f("_entrancePoint", _entrancePoint);
  f("_exitPoint", _exitPoint);
}

}  // namespace ml
