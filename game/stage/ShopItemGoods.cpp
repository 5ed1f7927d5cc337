/*
 * Switches the subclass's goods object off; a null one is skipped.
 */
#include "game/stage/ShopItemGoods.h"

#include "engine/core/SceneObject.h"

namespace ml {

void ShopItemGoods::OnBought() {
  if (SceneObject* goods = Goods()) goods->SetActive(false);
}

}  // namespace ml
