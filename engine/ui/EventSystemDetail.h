#pragma once
// Template helpers of EventSystem.h.
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"

namespace ml {

template <class T>
T* EnabledHandlerOn(const SceneObject& object) {
  for (const auto& c : object.Components()) {
    if (c->IsDestroyRequested() || !c->IsEnabled()) continue;
    if (auto* h = dynamic_cast<T*>(c.get())) return h;
  }
  return nullptr;
}

template <class T>
SceneObject* FindEventHandler(SceneObject* start) {
  for (SceneObject* o = start; o;) {
    if (o->ActiveInHierarchy() && EnabledHandlerOn<T>(*o)) return o;
    Transform* parent = o->GetTransform().Parent();
    o = parent ? &parent->GetSceneObject() : nullptr;
  }
  return nullptr;
}

// Calls `fn` on every enabled component of `object` implementing T.
template <class T, class F>
bool ExecuteEvent(SceneObject* object, F&& fn) {
  if (!object) return false;
  std::vector<std::pair<ObjectId, T*>> handlers;
  for (const auto& c : object->Components()) {
    if (c->IsDestroyRequested() || !c->IsEnabled()) continue;
    if (auto* h = dynamic_cast<T*>(c.get())) handlers.push_back({c->Id(), h});
  }
  // Handlers may destroy things; each is checked again before its call.
  for (auto& [id, h] : handlers) {
    if (Object::IsAlive(id)) fn(*h);
  }
  return !handlers.empty();
}

// Runs the event on the first handler object from `start` upwards.
template <class T, class F>
SceneObject* ExecuteHierarchy(SceneObject* start, F&& fn) {
  SceneObject* target = FindEventHandler<T>(start);
  ExecuteEvent<T>(target, fn);
  return target;
}

}  // namespace ml
