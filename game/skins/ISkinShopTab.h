#pragma once

namespace ml {

class SceneObject;

// The content of one skin-shop tab.
class ISkinShopTab {
 public:
  virtual ~ISkinShopTab() = default;
  virtual void Show() = 0;
};

// The first behaviour of the object that implements a tab, or null.
ISkinShopTab* FindSkinShopTab(const SceneObject& object);

}  // namespace ml
