#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace ml {

class Scene;
class World;

// An object of a scene: name, tag, layer, own active flag, a transform and
// components. Scene objects own their children.
class SceneObject final : public Object {
 public:
  // Creates an active object in the current world's active scene (or under
  // `parent`). Its components get Awake/OnEnable as they are added.
  static SceneObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  static constexpr std::string_view UNTAGGED = "Untagged";
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene* GetScene() const;
  World& GetWorld() const { return *world_; }
  // Objects kept as templates: never awoken, never found by searches.
  bool IsTemplate() const { return isTemplate_; }
  // An inactive copy whose contents are made at its first activation (see
  // World::MakeDormant): until then it has no children or components.
  bool IsDormant() const { return dormant_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  // Adds an already constructed component (used by content loading).
  Component* AttachComponent(std::unique_ptr<Component> c);

  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // False only when no component of exactly `type` is on the object (a
  // filter over the components' type records, never wrong that way), so
  // exact-type searches pass most objects without looking at their parts.
  bool MayHoldExactly(const std::type_info& type) const { return (typeMask_ & TypeBit(type)) != 0; }

  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  // Room for this many components and children, for builders that know the
  // shape of the tree ahead (copies grow their lists once, not step by step).
  void ReserveStructure(size_t components, size_t children) {
    components_.reserve(components);
    children_.reserve(children);
  }

  // Searches the loaded scenes (not templates), in hierarchy order.
  static SceneObject* FindWithTag(std::string_view tag);
  static std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);
  static SceneObject* Find(std::string_view name);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  // Depth-first pre-order walk over this object and its descendants; the
  // visitor returns false to skip an object's children.
  template <class F>
  void Walk(F&& visit);
  template <class F>
  void Walk(F&& visit) const;

 private:
  friend class World;
  friend class Transform;
  SceneObject(World& world, std::string name);
  template <class T>
  static T* As(Component& c);
  static uint64_t TypeBit(const std::type_info& type) {
    const auto address = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(&type));
    return uint64_t{1} << ((address * 0x9E3779B97F4A7C15ull) >> 58);
  }
  void RefreshTypeMask();

  World* world_;
  std::string name_;
  std::string tag_{UNTAGGED};
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isTemplate_ = false;
  bool batchPending_ = false;  // created in an open activation batch
  bool dormant_ = false;
  Scene* scene_ = nullptr;  // for roots; children ask their root
  SceneObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<SceneObject>> children_;
  uint64_t typeMask_ = 0;  // TypeBit of every component's type
};

// ---- template members -------------------------------------------------------

// `c` as a live T, or null. A final type matches only by its exact type,
// told by the address of its type record (each type has one in this
// statically linked program): far cheaper than a dynamic_cast that fails
// through the hierarchy of every other component, and the same answer.
template <class T>
T* SceneObject::As(Component& c) {
  if constexpr (std::is_final_v<T>) {
    if (&typeid(c) != &typeid(T)) return nullptr;
    return c.IsDestroyRequested() ? nullptr : static_cast<T*>(&c);
  } else {
    return c.IsDestroyRequested() ? nullptr : dynamic_cast<T*>(&c);
  }
}

template <class T>
T* SceneObject::GetComponent() const {
  if constexpr (std::is_same_v<T, Transform>) {
    return const_cast<Transform*>(&transform_);
  } else {
    if constexpr (std::is_final_v<T>) {
      if (!MayHoldExactly(typeid(T))) return nullptr;
    }
    for (const auto& c : components_) {
      if (T* t = As<T>(*c)) return t;
    }
    return nullptr;
  }
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
  if constexpr (std::is_same_v<T, Transform>) {
    out.push_back(const_cast<Transform*>(&transform_));
  } else {
    if constexpr (std::is_final_v<T>) {
      if (!MayHoldExactly(typeid(T))) return;
    }
    for (const auto& c : components_) {
      if (T* t = As<T>(*c)) out.push_back(t);
    }
  }
}

template <class F>
void SceneObject::Walk(F&& visit) {
  if (!visit(*this)) return;
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(visit);
}

template <class F>
void SceneObject::Walk(F&& visit) const {
  if (!visit(*this)) return;
  for (size_t i = 0; i < children_.size(); ++i) static_cast<const SceneObject&>(*children_[i]).Walk(visit);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  Walk([&](const SceneObject& o) {
    if (found) return false;
    if (!includeInactive && !o.activeInHierarchy_) return false;
    found = o.GetComponent<T>();
    return !found;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  Walk([&](const SceneObject& o) {
    if (!includeInactive && !o.activeInHierarchy_) return false;
    o.GetComponents(out);
    return true;
  });
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!includeInactive && !o->activeInHierarchy_) continue;
    o->GetComponents(out);
  }
  return out;
}

// ---- Component's forwarding helpers -----------------------------------------

inline Transform& Component::GetTransform() const { return owner_->GetTransform(); }
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
  return owner_->GetComponentInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent(bool inc) const {
  return owner_->GetComponentInParent<T>(inc);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return owner_->GetComponentsInChildren<T>(inc);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool inc) const {
  return owner_->GetComponentsInParent<T>(inc);
}
inline bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

// Engine-wide object operations.
// Destroys the object (or component) at the end of the frame.
void Destroy(Object* object);
// Destroys the object after `delay` seconds of game time.
void Destroy(Object* object, float delay);
void DestroyImmediate(Object* object);
// Keeps a root object (or the root of the given object) across scene loads.
void DontDestroyOnLoad(SceneObject* object);

}  // namespace ml

#include "engine/core/World.h"  // FindObjectOfType needs the world

namespace ml {
template <class T>
T* SceneObject::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  World::Current().ForEachLoadedRoot([&](SceneObject& root) {
    if (!found) found = root.GetComponentInChildren<T>(includeInactive);
    return !found;
  });
  return found;
}
template <class T>
std::vector<T*> SceneObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  World::Current().ForEachLoadedRoot([&](SceneObject& root) {
    auto v = root.GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), v.begin(), v.end());
    return true;
  });
  return out;
}
}  // namespace ml
