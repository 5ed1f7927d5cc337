#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace ml {

class SceneObject;
class Transform;
class FieldVisitor;
class Collider;
class World;

// Something attached to a scene object. Engine components (colliders,
// renderers, ...) derive from it directly; game scripts derive from Behaviour.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& GetSceneObject() const { return *owner_; }
  Transform& GetTransform() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
  bool CompareTag(std::string_view tag) const;

  // Serialized fields, by the names content files use.
  virtual void Fields(FieldVisitor&) {}
  // Registered type name ("" for unregistered types).
  std::string_view TypeName() const;

  // "at creation" (for an object placed inactive: at its first activation).
  virtual void Awake() {}
  // "whenever enabled".
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // "when destroyed"; only for components that were awoken.
  virtual void OnDestroy() {}

  bool IsAwoken() const { return awoken_; }
  // Cheaper than a dynamic_cast on the paths that build and tear down scenes.
  virtual bool IsBehaviour() const { return false; }

 private:
  friend class World;
  friend class SceneObject;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableApplied_ = false;
  bool unregistered_ = false;  // out of the world's lists for good
};

}  // namespace ml
