/*
 * Hands a keyboard skin's fields to a visitor; the look goes as one field and lists its own parts.
 */
#include "game/config/KeyboardSkinInfo.h"

namespace ml {

void KeyboardSkinInfo::Fields(FieldVisitor& f) {
  f("_skinType", _skinType);
  f("_shopUnlockedImage", _shopUnlockedImage);
  f("_mainKeyCapMat", _mainKeyCapMat);
  f("_subKeyCapMat", _subKeyCapMat);
  f("_bodyMat", _bodyMat);
  f("_mainTextColor", _mainTextColor);
  f("_subTextColor", _subTextColor);
  f("_look", _look);
}

}  // namespace ml
