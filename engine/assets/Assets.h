#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/platform/SafeAssetName.h"
#include "engine/reflect/Diagnostics.h"
#include "engine/reflect/Prefab.h"
#include "engine/reflect/Sprite.h"

namespace ml {

class Material;
class Mesh;
class SceneObject;

// The content of one assets folder (config/, prefabs/, scenes/, materials/,
// sprites/): looks assets up by name, loads each once and keeps it. One is
// current at a time, like the world and the platform.
class Assets {
 public:
  // Files a prefab load may pass through, each instancing the next: loading
  // recurses once per file, and every template holds its whole subtree.
  static constexpr int MAX_INSTANCE_NESTING = 8;

  // Defaults to the current platform's asset folder.
  Assets();
  explicit Assets(std::filesystem::path root);
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  static Assets& Current();
  static Assets* CurrentOrNull();

  const std::filesystem::path& Root() const { return root_; }
  // Path of a content file relative to the root ("prefabs/stage/A.json").
  std::filesystem::path PathOf(std::string_view relative) const;
  // The root-relative, '/'-separated form used in messages.
  std::string RelativeName(const std::filesystem::path& file) const;

  // ---- lookups by content name -------------------------------------------
  // Each returns an empty handle and sets `error` when the asset is missing.
  Prefab FindPrefab(std::string_view name, std::string* error = nullptr);
  std::shared_ptr<Material> FindMaterial(std::string_view name, std::string* error = nullptr);
  Sprite FindSprite(std::string_view name, std::string* error = nullptr);
  std::shared_ptr<Mesh> FindMesh(std::string_view name, std::string* error = nullptr);
  // Content names of loaded assets ("" when not loaded through here).
  std::string MaterialName(const Material* material) const;
  std::string MeshName(const Mesh* mesh) const;

  // The dormant tree of a prefab, loaded on first use (null on failure).
  SceneObject* LoadTemplate(PrefabSlot& slot);

  // ---- problems --------------------------------------------------------------
  // Every content problem met so far; each is also written to the log.
  const Diagnostics& Issues() const { return issues_; }
  void Report(const Diagnostics& found);
  void ClearIssues() { issues_.Clear(); }

  // ---- records cache (see Resources) ------------------------------------------
  std::shared_ptr<void> CachedRecord(std::type_index type, std::string_view name) const;
  void CacheRecord(std::type_index type, std::string name, std::shared_ptr<void> record);

 private:
  std::shared_ptr<Material> LoadMaterial(const std::string& name, std::string* error);
  std::string CycleMessage(const std::string& name) const;

  std::filesystem::path root_;
  Diagnostics issues_;
  std::map<std::string, std::shared_ptr<PrefabSlot>, std::less<>> prefabs_;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
  std::map<std::string, Sprite, std::less<>> sprites_;
  std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> records_;
  std::vector<std::string> loading_;  // templates being read, outermost first
  Assets* previous_ = nullptr;
};

}  // namespace ml
