#pragma once

namespace ml {

class SceneObject;

class SceneObjectExtensions {
 public:
  // Sets the layer of the object and of every descendant, depth first.
  static void SetLayerRecursively(SceneObject& object, int layer);
  // On the object and every descendant: the trigger flag of the first box,
  // capsule and sphere collider (each only if present).
  static void SetTriggerCollidersRecursively(SceneObject& object, bool isTrigger);
  // A copy under the source's parent (a root for a root) with the source's
  // local position, rotation and scale; null when it cannot be cloned.
  static SceneObject* Clone(SceneObject& object);
};

}  // namespace ml
