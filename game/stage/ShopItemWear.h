#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/stage/ShopItemGoods.h"

namespace ml {

// Goods of a shopping item: clothes on display.
class ShopItemWear : public ShopItemGoods {
 public:
  void Fields(FieldVisitor& f) override;

 protected:
  SceneObject* Goods() const override { return _wearsParent.Get(); }

 private:
  Ref<SceneObject> _wearsParent;
};

}  // namespace ml
