#pragma once
#include <cstddef>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/reflect/Prefab.h"

namespace ml {

class Component;
class SceneObject;
class Transform;

// Clones a template (or a live object) into the live world. The copy is
// built inside one activation batch: every object, component and field is
// in place, references inside the original remapped to the copy and
// references outside kept, before the first Awake/OnEnable runs, and all of
// them run inside the call. The root is named "<name>(Clone)". Without a
// position the root keeps the original's local position, rotation and scale
// under `parent`; with one, it is placed there in world space. Returns null
// (with the fault logged) for an empty or unloadable template.
SceneObject* Instantiate(const Prefab& original, Transform* parent = nullptr);
SceneObject* Instantiate(const Prefab& original, const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject* original, const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr);

// The copy's counterpart of a component of the original's tree.
Component* CounterpartIn(const SceneObject& originalRoot, const SceneObject& copyRoot, const Component& c);

// Clones a component's object and returns the copy's matching component.
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr) requires(!std::is_same_v<T, SceneObject>) {
  if (!component) return nullptr;
  const SceneObject& original = component->GetSceneObject();
  SceneObject* copy = Instantiate(&original, parent);
  return copy ? static_cast<T*>(CounterpartIn(original, *copy, *component)) : nullptr;
}

}  // namespace ml
