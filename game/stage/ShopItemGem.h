#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/stage/ShopItemGoods.h"

namespace ml {

// Goods of a shopping item: gems on display.
class ShopItemGem : public ShopItemGoods {
 public:
  void Fields(FieldVisitor& f) override;

 protected:
  SceneObject* Goods() const override { return _gemsParent.Get(); }

 private:
  Ref<SceneObject> _gemsParent;
};

}  // namespace ml
