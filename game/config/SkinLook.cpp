/*
 * Hands the runner's materials, cap switch and accessory to a visitor.
 */
#include "game/config/SkinLook.h"

namespace ml {

void SkinLook::Fields(FieldVisitor& f) {
  f("_shirtMat", _shirtMat);
  f("_pantsMat", _pantsMat);
  f("_capMat", _capMat);
  f("_showCap", _showCap);
  f("_accessory", _accessory);
}

}  // namespace ml
