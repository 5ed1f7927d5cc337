/*
 * Turns content names into assets, keeping each successful result in a map so later lookups share
 * it; a failed lookup is not kept. FindPrefab only prepares a slot: the tree is read by
 * LoadTemplate when the slot's load function runs, and prefabs nested inside re-enter it, with
 * loading_ tracking the chain. Problems met while reading are gathered in a Diagnostics, which
 * Report stores and logs.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <cassert>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonFile.h"
#include "engine/assets/MaterialFile.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/PrefabSlot.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace ml {
namespace {

Assets* g_assets = nullptr;

std::filesystem::path DefaultRoot() {
  // Without a platform the folder is relative to the working directory.
  if (Platform* p = Platform::CurrentOrNull()) return p->AssetDir();
  return "assets";
}

// Optional sprite settings beside the image (sprites/<name>.json).
struct SpriteSettings {
  Vec4 _rect;
  Vec4 _border;
  // Stays in force when the image has no settings file.
  float _pixelsPerUnit = 100.f;
  void Fields(FieldVisitor& f) {
    f("rect", _rect);
    f("border", _border);
    f("pixelsPerUnit", _pixelsPerUnit);
  }
};

}  // namespace

Assets::Assets() : Assets(DefaultRoot()) {}

// Becomes current and remembers the one before, so databases nest like a stack: with A then B
// alive, destroying B makes A current again. Destroy them in reverse order of construction, or
// g_assets ends up pointing at a destroyed one.
Assets::Assets(std::filesystem::path root) : root_(std::move(root)), previous_(g_assets) { g_assets = this; }

Assets::~Assets() { g_assets = previous_; }

Assets& Assets::Current() {
  assert(g_assets && "no asset database is current");
  return *g_assets;
}

Assets* Assets::CurrentOrNull() { return g_assets; }

std::filesystem::path Assets::PathOf(std::string_view relative) const { return root_ / relative; }

std::string Assets::RelativeName(const std::filesystem::path& file) const {
  // Lexical only: content paths are built from the root, and this runs
  // for every message.
  const std::filesystem::path rel = file.lexically_relative(root_);
  // An empty result means no relative form exists, and a leading ".." means the file lies outside
  // the root; both give the path as it came. With root "assets", "assets/prefabs/A.json" becomes
  // "prefabs/A.json", while "other/A.json" stays whole.
  if (rel.empty() || *rel.begin() == "..") return file.generic_string();
  return rel.generic_string();
}

// ---- prefabs -------------------------------------------------------------------

Prefab Assets::FindPrefab(std::string_view name, std::string* error) {
  if (auto it = prefabs_.find(name); it != prefabs_.end()) return Prefab(it->second);
  // The name becomes part of a path, so it is checked before the disk is touched. Cached names
  // have already passed.
  if (!IsSafeAssetName(name)) {
    if (error) *error = "'" + std::string(name) + "' is not a valid prefab name";
    return {};
  }
  std::filesystem::path file = PathOf("prefabs/" + std::string(name) + ".json");
  // The error_code overload does not throw, so a file that can't be examined counts as missing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    if (error) *error = "no prefab '" + std::string(name) + "' (" + RelativeName(file) + ")";
    return {};
  }
  auto slot = std::make_shared<PrefabSlot>();
  slot->name = std::string(name);
  slot->file = std::move(file);
  // Captures nothing and asks for the current database when it runs, so a slot that outlives this
  // one holds no pointer to it.
  slot->load = [](PrefabSlot& s) {
    Assets* assets = Assets::CurrentOrNull();
    return assets ? assets->LoadTemplate(s) : nullptr;
  };
  prefabs_.emplace(slot->name, slot);
  return Prefab(std::move(slot));
}

SceneObject* Assets::LoadTemplate(PrefabSlot& slot) {
  World* world = World::CurrentOrNull();
  if (!world || slot.file.empty()) return nullptr;
  // A failure is remembered for one world only: repeated requests there don't read and report
  // again, but a new world gets a fresh try.
  if (slot.failed && slot.world == world) return nullptr;
  const std::string file = RelativeName(slot.file);
  Diagnostics found;
  // Still loading means the request came from inside this prefab's own tree, directly or through
  // others.
  if (slot.loading) {
    found.Error(file, "", CycleMessage(slot.name));
    Report(found);
    return nullptr;
  }
  // With 8 templates open, a ninth is refused. The slot is not marked failed, since the same
  // prefab may still load when reached through fewer files.
  if (loading_.size() >= size_t(MAX_INSTANCE_NESTING)) {
    found.Error(file, "", "prefab instances nest deeper than " + std::to_string(MAX_INSTANCE_NESTING) + " files");
    Report(found);
    return nullptr;
  }
  nlohmann::json json;
  std::string error;
  SceneObject* root = nullptr;
  if (!ReadJsonFile(slot.file, json, error)) {
    found.Error(file, "", error);
  } else {
    // Both marks must be set before Read, which can come back here for nested prefabs, and undone
    // after it in step.
    slot.loading = true;
    loading_.push_back(slot.name);
    ObjectTreeReader reader(*this, file, found, /*asTemplate=*/true);
    root = reader.Read(json, nullptr);
    // Paths are resolved once the whole tree exists, so a reference can point at an object
    // anywhere in it.
    if (root) reader.ResolveRefs([root](std::string_view path) { return FindByPath(*root, path); });
    loading_.pop_back();
    slot.loading = false;
  }
  slot.root = root;
  // Recorded on failure too, because the early return above compares it.
  slot.world = world;
  slot.failed = root == nullptr;
  Report(found);
  return root;
}

// `name` is being loaded further out: the templates from it to here include
// one another.
std::string Assets::CycleMessage(const std::string& name) const {
  // With A, B and C loading and B requested again, the chain starts at B and reads "B > C > B"; A
  // is left out as it isn't part of the cycle. If B is the innermost, it contains itself directly
  // and gets the shorter message.
  const auto from = std::find(loading_.begin(), loading_.end(), name);
  if (from == loading_.end() || from + 1 == loading_.end())
    return "prefab '" + name + "' contains an instance of itself";
  std::string chain;
  for (auto it = from; it != loading_.end(); ++it) chain += *it + " > ";
  return "prefab inclusion cycle: " + chain + name;
}

// ---- materials, sprites, meshes -----------------------------------------------------

std::shared_ptr<Material> Assets::FindMaterial(std::string_view name, std::string* error) {
  if (auto it = materials_.find(name); it != materials_.end()) return it->second;
  if (!IsSafeAssetName(name)) {
    if (error) *error = "'" + std::string(name) + "' is not a valid material name";
    return nullptr;
  }
  return LoadMaterial(std::string(name), error);
}

std::shared_ptr<Material> Assets::LoadMaterial(const std::string& name, std::string* error) {
  const std::filesystem::path file = PathOf("materials/" + name + ".json");
  nlohmann::json json;
  std::string why;
  if (!ReadJsonFile(file, json, why)) {
    if (error) *error = "no material '" + name + "' (" + RelativeName(file) + ": " + why + ")";
    return nullptr;
  }
  Diagnostics found;
  ReadContext ctx{RelativeName(file), &found, this, nullptr};
  std::shared_ptr<Material> m = ReadMaterial(json, name, ctx);
  Report(found);
  // Only a material that was actually made is kept, so a failed one is read again on the next
  // request.
  if (m) materials_.emplace(name, m);
  return m;
}

std::string Assets::MaterialName(const Material* material) const {
  if (!material) return {};
  // The map is keyed by name, so finding a pointer takes a walk through it. A material that isn't
  // there answers with its own name.
  for (const auto& [name, m] : materials_)
    if (m.get() == material) return name;
  return material->Name();
}

Sprite Assets::FindSprite(std::string_view name, std::string* error) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  if (!IsSafeAssetName(name)) {
    if (error) *error = "'" + std::string(name) + "' is not a valid sprite name";
    return {};
  }
  const std::string base = "sprites/" + std::string(name);
  std::error_code ec;
  // Only the image's presence is checked; its pixels are not read here.
  if (!std::filesystem::is_regular_file(PathOf(base + ".png"), ec)) {
    if (error) *error = "no sprite '" + std::string(name) + "' (" + base + ".png)";
    return {};
  }
  SpriteSettings settings;
  const std::filesystem::path settingsFile = PathOf(base + ".json");
  if (std::filesystem::exists(settingsFile, ec)) {
    nlohmann::json json;
    std::string why;
    Diagnostics found;
    if (ReadJsonFile(settingsFile, json, why)) {
      ReadContext ctx{base + ".json", &found, this, nullptr};
      JsonFieldReader::ReadRecord(json, settings, ctx);
    } else {
      // An unreadable settings file is reported but doesn't fail the lookup: the sprite is still
      // made, with default settings.
      found.Error(base + ".json", "", why);
    }
    Report(found);
  }
  Sprite sprite{std::string(name), base + ".png", settings._rect, settings._border, settings._pixelsPerUnit};
  sprites_.emplace(sprite.name, sprite);
  return sprite;
}

std::shared_ptr<Mesh> Assets::FindMesh(std::string_view name, std::string* error) {
  if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
  // Meshes come from built-in primitives rather than files, so the name forms no path and needs no
  // check.
  std::shared_ptr<Mesh> mesh = Mesh::Primitive(name);
  if (!mesh) {
    if (error) *error = "no mesh '" + std::string(name) + "'";
    return nullptr;
  }
  meshes_.emplace(std::string(name), mesh);
  return mesh;
}

std::string Assets::MeshName(const Mesh* mesh) const {
  if (!mesh) return {};
  for (const auto& [name, m] : meshes_)
    if (m.get() == mesh) return name;
  return mesh->Name();
}

// ---- problems and records ---------------------------------------------------------

void Assets::Report(const Diagnostics& found) {
  // Stored even when there is no platform to log to.
  issues_.Append(found);
  Platform* platform = Platform::CurrentOrNull();
  for (const ContentIssue& i : found.Issues()) {
    const LogLevel level = i.severity == ContentIssue::Severity::Error ? LogLevel::Error : LogLevel::Warning;
    if (platform) platform->Log(level, i.ToString());
  }
}

std::shared_ptr<void> Assets::CachedRecord(std::type_index type, std::string_view name) const {
  // The type is part of the key, so records of different types can share a name.
  auto it = records_.find({type, std::string(name)});
  return it == records_.end() ? nullptr : it->second;
}

void Assets::CacheRecord(std::type_index type, std::string name, std::shared_ptr<void> record) {
  // Replaces an earlier record; holders of the old one keep it alive through their own pointer.
  records_.insert_or_assign({type, std::move(name)}, std::move(record));
}

}  // namespace ml
