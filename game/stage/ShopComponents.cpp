/*
 * Ties each shop component type to a string name in the component registry. The compiler does not
 * link the two, so renaming a class leaves its string as it was, and changing a string breaks
 * lookups by the old name.
 */
#include "game/stage/ShopComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/stage/GoalArea.h"
#include "game/stage/GoalLine.h"
#include "game/stage/ShopDoor.h"
#include "game/stage/ShopItemCar.h"
#include "game/stage/ShopItemGem.h"
#include "game/stage/ShopItemWear.h"
#include "game/stage/ShoppingFloor.h"
#include "game/stage/ShoppingItem.h"

namespace ml {

void RegisterShopComponents() {
  RegisterComponent<GoalLine>("GoalLine");
  RegisterComponent<GoalArea>("GoalArea");
  RegisterComponent<ShopDoor>("ShopDoor");
  RegisterComponent<ShoppingFloor>("ShoppingFloor");
  RegisterComponent<ShoppingItem>("ShoppingItem");
  RegisterComponent<ShopItemCar>("ShopItemCar");
  RegisterComponent<ShopItemGem>("ShopItemGem");
  RegisterComponent<ShopItemWear>("ShopItemWear");
}

}  // namespace ml
