/*
 * Resolves a prefab handle to its template tree through the slot that its copies share. Root hands
 * back the tree the slot still refers to, or else calls the slot's loader, and IsInert judges
 * whatever tree Root returns.
 */
#include "engine/reflect/Prefab.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/PrefabSlot.h"

namespace ml {

Prefab Prefab::FromTemplate(SceneObject* root, std::string name) {
  auto slot = std::make_shared<PrefabSlot>();
  slot->name = name.empty() && root ? root->Name() : std::move(name);
  slot->root = root;
  slot->world = root ? &root->GetWorld() : nullptr;
  return Prefab(std::move(slot));
}

const std::string& Prefab::Name() const {
  static const std::string NONE;
  return slot_ ? slot_->name : NONE;
}

SceneObject* Prefab::Root() const {
  if (!slot_) return nullptr;
  if (SceneObject* r = slot_->root.Get()) return r;
  // A template built in code has no file, so once its tree is gone the result is null.
  if (slot_->file.empty() || !slot_->load) return nullptr;
  return slot_->load(*slot_);
}

bool Prefab::IsInert() const {
  SceneObject* root = Root();
  if (!root) return false;
  // A reloaded tree has a different root, so the cached answer is worked out again.
  if (slot_->inertOf.Get() != root) {
    bool inert = root->Components().empty();
    root->Walk([&inert](const SceneObject& o) {
      for (const auto& c : o.Components()) inert = inert && !c->IsBehaviour();
      return inert;
    });
    slot_->inert = inert;
    slot_->inertOf = Ref<SceneObject>(root);
  }
  return slot_->inert;
}

}  // namespace ml
