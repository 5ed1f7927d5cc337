/*
 * Reads scene files and registers them with the world so that a scene can be built each time it is
 * loaded. Read checks the header and keeps the parsed JSON, Build turns that JSON into objects,
 * and RegisterSceneFiles joins the two through a loader callback. The JSON is parsed once and held
 * by shared pointer, so copies of a SceneFile share it.
 */
#include "engine/assets/SceneFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace ml {

bool SceneFile::Read(Assets& assets, const std::filesystem::path& path, SceneFile& out, Diagnostics& issues) {
  out.file = assets.RelativeName(path);
  out.name = path.stem().string();
  auto json = std::make_shared<nlohmann::json>();
  std::string error;
  if (!ReadJsonFile(path, *json, error)) {
    issues.Error(out.file, "", error);
    return false;
  }
  if (!json->is_object()) {
    issues.Error(out.file, "", "expected an object, got " + std::string(json->type_name()));
    return false;
  }
  if (auto n = json->find("name"); n != json->end()) {
    if (!n->is_string()) {
      issues.Error(out.file, "name", "expected string, got " + std::string(n->type_name()));
      return false;
    }
    out.name = n->get<std::string>();
  }
  if (auto b = json->find("buildIndex"); b != json->end()) {
    if (!b->is_number_integer()) {
      issues.Error(out.file, "buildIndex", "expected an integer, got " + b->dump());
      return false;
    }
    out.buildIndex = b->get<int>();
  }
  if (auto o = json->find("objects"); o != json->end() && !o->is_array()) {
    issues.Error(out.file, "objects", "expected a list, got " + std::string(o->type_name()));
    return false;
  }
  for (auto it = json->begin(); it != json->end(); ++it) {
    const std::string& key = it.key();
    if (key != "name" && key != "buildIndex" && key != "objects" && key.rfind("//", 0) != 0)
      issues.Warn(out.file, key, "unknown key, ignored");
  }
  // Handed over only after all the checks, so a failed Read does not put faulty JSON into `out`.
  out.json = std::move(json);
  return true;
}

std::vector<SceneObject*> SceneFile::Build(Assets& assets, Diagnostics& issues, bool asTemplate) const {
  std::vector<SceneObject*> roots;
  if (!json) return roots;
  ObjectTreeReader reader(assets, file, issues, asTemplate);
  if (auto o = json->find("objects"); o != json->end() && o->is_array()) {
    for (const nlohmann::json& j : *o)
      if (SceneObject* root = reader.Read(j, nullptr)) roots.push_back(root);
  }
  // Runs after all roots are read, so a reference may point to a root further down the file.
  // "Player/Hand" looks for a root named "Player", then for "Hand" below it; of roots with the
  // same name the first wins.
  reader.ResolveRefs([&roots](std::string_view path) -> SceneObject* {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    auto it = std::find_if(roots.begin(), roots.end(), [&](SceneObject* r) { return r->Name() == first; });
    if (it == roots.end()) return nullptr;
    return slash == std::string_view::npos ? *it : FindByPath(**it, path.substr(slash + 1));
  });
  return roots;
}

int RegisterSceneFiles(World& world, Assets& assets) {
  const std::filesystem::path dir = assets.PathOf("scenes");
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return 0;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified, so sorting keeps the order of registration the same between
  // runs.
  std::sort(files.begin(), files.end());
  Diagnostics issues;
  int count = 0;
  for (const auto& path : files) {
    SceneFile scene;
    if (!SceneFile::Read(assets, path, scene, issues)) continue;
    // Copied out first: arguments are evaluated in no fixed order, so scene.name inside the call
    // could be read after the lambda has moved `scene`.
    const std::string name = scene.name;
    const int index = scene.buildIndex;
    world.RegisterScene(name, index, [scene = std::move(scene)] {
      Assets* current = Assets::CurrentOrNull();
      if (!current) return;
      Diagnostics found;
      scene.Build(*current, found);
      current->Report(found);
    });
    ++count;
  }
  assets.Report(issues);
  return count;
}

}  // namespace ml
