/*
 * Exposes the car's display object to content as a field.
 */
#include "game/stage/ShopItemCar.h"

#include "engine/reflect/FieldVisitor.h"

namespace ml {

void ShopItemCar::Fields(FieldVisitor& f) { f("_carParent", _carParent); }

}  // namespace ml
