#pragma once
#include <nlohmann/json_fwd.hpp>

namespace ml {

class Assets;
class SceneObject;

// The object-tree form that ObjectTreeReader reads back: name, tag, layer,
// active, transform, every registered component with its fields, children.
// References inside the tree are written as "@path" from `root`; components
// of unregistered types are left out. Used to turn trees built in code
// into content files.
nlohmann::json WriteObjectTree(const SceneObject& root, const Assets* assets = nullptr);

}  // namespace ml
