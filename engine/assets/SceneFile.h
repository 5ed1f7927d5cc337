#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/reflect/Diagnostics.h"

namespace ml {

class Assets;
class SceneObject;
class World;

// A scene file (assets/scenes/<name>.json):
//
//   { "buildIndex": 1, "objects": [ { "name": "Player", ... }, ... ] }
//
// Its name is the file name unless "name" says otherwise. Objects are object
// trees as in prefab files; "@Root/Child" references start at a root
// object's name.
struct SceneFile {
  std::string name;
  int buildIndex = -1;
  std::string file;  // relative to the assets root, for messages
  std::shared_ptr<const nlohmann::json> json;

  // Reads and checks the header; false with the fault in `issues`.
  static bool Read(Assets& assets, const std::filesystem::path& path, SceneFile& out, Diagnostics& issues);

  // Builds the objects into the current world (as dormant templates when
  // `asTemplate`) and resolves their references. Scene loading calls it
  // inside the world's activation batch.
  std::vector<SceneObject*> Build(Assets& assets, Diagnostics& issues, bool asTemplate = false) const;
};

// Registers every assets/scenes/*.json with the world under its name and
// build index; loading one builds it from the file read here. Returns the
// number registered; faulty files are reported to `assets` and skipped.
int RegisterSceneFiles(World& world, Assets& assets);

}  // namespace ml
