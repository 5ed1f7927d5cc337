/*
 * Exposes the gems' display object to content as a field.
 */
#include "game/stage/ShopItemGem.h"

#include "engine/reflect/FieldVisitor.h"

namespace ml {

void ShopItemGem::Fields(FieldVisitor& f) { f("_gemsParent", _gemsParent); }

}  // namespace ml
