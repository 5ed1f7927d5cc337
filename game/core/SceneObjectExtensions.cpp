/*
 * Applies layer and trigger changes to a whole object tree and makes copies that sit exactly where
 * their source does.
 */
#include "game/core/SceneObjectExtensions.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace ml {
namespace {

template <class T>
void SetFirstTrigger(SceneObject& object, bool isTrigger) {
  // An object without a collider of this type is left alone, and a second collider of the same
  // type keeps its flag.
  if (T* collider = object.GetComponent<T>()) collider->SetIsTrigger(isTrigger);
}

}  // namespace

void SceneObjectExtensions::SetLayerRecursively(SceneObject& object, int layer) {
  object.Walk([layer](SceneObject& o) {
    o.SetLayer(layer);
    return true;
  });
}

void SceneObjectExtensions::SetTriggerCollidersRecursively(SceneObject& object, bool isTrigger) {
  object.Walk([isTrigger](SceneObject& o) {
    // Three separate calls, because one object may carry colliders of more than one shape.
    SetFirstTrigger<BoxCollider>(o, isTrigger);
    SetFirstTrigger<CapsuleCollider>(o, isTrigger);
    SetFirstTrigger<SphereCollider>(o, isTrigger);
    return true;
  });
}

SceneObject* SceneObjectExtensions::Clone(SceneObject& object) {
  Transform& source = object.GetTransform();
  SceneObject* copy = Instantiate(&object, source.Parent());
  if (!copy) return nullptr;
  // The copy's own Awake may have moved it; it ends where the source is.
  Transform& t = copy->GetTransform();
  // Local values suffice because the copy was created under the same parent, so equal local values
  // mean an equal place in the world.
  t.SetLocalPosition(source.LocalPosition());
  t.SetLocalScale(source.LocalScale());
  t.SetLocalRotation(source.LocalRotation());
  return copy;
}

}  // namespace ml
