/*
 * Returns the first component that implements the interface, in component order, passing over
 * those already marked for destruction.
 */
#include "game/ui/windows/IWindowLifecycle.h"

#include "engine/core/SceneObject.h"

namespace ml {

IWindowLifecycle* FindWindowLifecycle(const SceneObject& window) {
  for (const auto& c : window.Components()) {
    if (c->IsDestroyRequested()) continue;
    if (auto* l = dynamic_cast<IWindowLifecycle*>(c.get())) return l;
  }
  return nullptr;
}

}  // namespace ml
