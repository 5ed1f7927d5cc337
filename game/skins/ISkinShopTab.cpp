/*
 * Finds an object's shop tab by casting its components in order, passing over those already marked
 * for destruction.
 */
#include "game/skins/ISkinShopTab.h"

#include "engine/core/SceneObject.h"

namespace ml {

ISkinShopTab* FindSkinShopTab(const SceneObject& object) {
  for (const auto& c : object.Components()) {
    if (c->IsDestroyRequested()) continue;
    if (auto* tab = dynamic_cast<ISkinShopTab*>(c.get())) return tab;
  }
  return nullptr;
}

}  // namespace ml
