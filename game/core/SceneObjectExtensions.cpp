#include "game/core/SceneObjectExtensions.h"

#include "engine/core/SceneObject.h"

namespace ml {

void SceneObjectExtensions::SetLayerRecursively(SceneObject& object, int layer) {
  object.Walk([layer](SceneObject& o) {
    o.SetLayer(layer);
    return true;
  });
}

}  // namespace ml
