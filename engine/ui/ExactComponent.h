#pragma once
#include <type_traits>
#include <typeinfo>

#include "engine/core/SceneObject.h"

namespace ml {

// GetComponent<T> for a final UI part. Layout and sorting look these up on
// every node and ancestor each frame; a final type matches only by its exact
// type, which is far cheaper to test than a dynamic_cast that has to fail
// through every other component. Same answer: the first live component of T.
// The type records are compared by address: every component type is linked
// statically into one program, so each has exactly one record, and comparing
// the records' names (what == does, for types shared across libraries) cost
// a string compare for every other part an object holds.
template <class T>
T* ExactComponent(const SceneObject& object) {
  static_assert(std::is_final_v<T>, "only a final type matches by exact type");
  if (!object.MayHoldExactly(typeid(T))) return nullptr;
  const std::type_info* wanted = &typeid(T);
  for (const auto& c : object.Components()) {
    const Component& part = *c;
    if (&typeid(part) == wanted && !part.IsDestroyRequested()) return static_cast<T*>(c.get());
  }
  return nullptr;
}

}  // namespace ml
