/*
 * Exposes the clothes' display object to content as a field.
 */
#include "game/stage/ShopItemWear.h"

#include "engine/reflect/FieldVisitor.h"

namespace ml {

void ShopItemWear::Fields(FieldVisitor& f) { f("_wearsParent", _wearsParent); }

}  // namespace ml
