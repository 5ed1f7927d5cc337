#pragma once
#include <type_traits>
#include <typeinfo>

#include "engine/core/SceneObject.h"

namespace ml {

// GetComponent<T> for a final UI part. Layout and sorting look these up on
// every node and ancestor each frame; a final type matches only by its exact
// type, which is far cheaper to test than a dynamic_cast that has to fail
// through every other component. Same answer: the first live component of T.
template <class T>
T* ExactComponent(const SceneObject& object) {
  static_assert(std::is_final_v<T>, "only a final type matches by exact type");
  for (const auto& c : object.Components()) {
    const Component& part = *c;
    if (!part.IsDestroyRequested() && typeid(part) == typeid(T)) return static_cast<T*>(c.get());
  }
  return nullptr;
}

}  // namespace ml
