#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Ref.h"

namespace ml {

class SceneObject;
class World;

// What every handle to one template shares: its name, the file it comes
// from, and the dormant tree once loaded.
struct PrefabSlot {
  std::string name;
  std::filesystem::path file;  // empty for templates built in code
  Ref<SceneObject> root;
  World* world = nullptr;  // where `root` was loaded
  bool loading = false;    // guards against a prefab nesting itself
  bool failed = false;     // a failed load is reported once, not retried
  // Reads `file` into a dormant tree: set by whoever made the slot from a
  // file, so handles need not know how content is read.
  SceneObject* (*load)(PrefabSlot&) = nullptr;
  // Prefab::IsInert, as worked out for `inertOf` (the tree it looked at).
  Ref<SceneObject> inertOf;
  bool inert = false;
};

}  // namespace ml
