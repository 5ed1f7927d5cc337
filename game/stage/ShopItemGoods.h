#pragma once
#include "engine/core/Behaviour.h"

namespace ml {

class SceneObject;

// The displayed goods of a shopping item (a car, gems, clothes). Listed in
// the item's OnBought listeners, so the goods leave the floor once sold.
class ShopItemGoods : public Behaviour {
 public:
  // Hides the goods.
  void OnBought();

 protected:
  virtual SceneObject* Goods() const = 0;
};

}  // namespace ml
