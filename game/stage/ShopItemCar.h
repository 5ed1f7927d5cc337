#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/stage/ShopItemGoods.h"

namespace ml {

// Goods of a shopping item: a car on display.
class ShopItemCar : public ShopItemGoods {
 public:
  void Fields(FieldVisitor& f) override;

 protected:
  SceneObject* Goods() const override { return _carParent.Get(); }

 private:
  Ref<SceneObject> _carParent;
};

}  // namespace ml
