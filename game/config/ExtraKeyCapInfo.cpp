/*
 * Hands the two fields of a key cap entry to a visitor.
 */
#include "game/config/ExtraKeyCapInfo.h"

namespace ml {

void ExtraKeyCapInfo::Fields(FieldVisitor& f) {
  f("_skinType", _skinType);
  f("_prefab", _prefab);
}

}  // namespace ml
