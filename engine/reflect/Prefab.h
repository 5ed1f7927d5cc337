#pragma once
#include <memory>
#include <string>

namespace ml {

class SceneObject;
struct PrefabSlot;

// Handle to an object template: a dormant tree (World::CreateTemplateObject)
// that Instantiate clones. Content names one as "prefab:stage/Chip_Gates".
// Copies share one slot; the tree is loaded on first use and reloaded if the
// world that held it is gone.
class Prefab {
 public:
  Prefab() = default;
  // Wraps a template tree built in code; `root` must be a template object.
  static Prefab FromTemplate(SceneObject* root, std::string name = {});

  const std::string& Name() const;
  bool IsNone() const { return slot_ == nullptr; }
  explicit operator bool() const { return slot_ != nullptr; }
  // The template's root, loading it on demand; null when it cannot be loaded.
  SceneObject* Root() const;
  // Data alone: nothing on the root but its transform and no behaviour
  // anywhere in the tree, so a copy does nothing by itself (worked out once
  // per loaded tree). False when the template cannot be loaded.
  bool IsInert() const;

  bool operator==(const Prefab& o) const { return slot_ == o.slot_; }

 private:
  friend class Assets;
  explicit Prefab(std::shared_ptr<PrefabSlot> slot) : slot_(std::move(slot)) {}
  std::shared_ptr<PrefabSlot> slot_;
};

// The design material calls object templates both ways.
using Template = Prefab;

}  // namespace ml
