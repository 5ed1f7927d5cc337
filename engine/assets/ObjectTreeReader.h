#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/JsonFieldReader.h"
#include "engine/reflect/Diagnostics.h"

namespace ml {

class Assets;
class Prefab;
class SceneObject;
class Transform;

// Builds scene objects from the object trees of prefab and scene files:
//
//   { "name": "Chip", "tag": "Untagged", "layer": "GROUND", "active": true,
//     "transform": { "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": 1 },
//     "components": [ { "type": "StageChip", "_exitPoint": "@Exit" } ],
//     "children": [ { "name": "Exit", "transform": { "position": [0, 0, 24] } },
//                   { "prefab": "stage/Coin", "name": "Coin1" } ] }
//
// A child with "prefab" is an instance of that template, with name, tag,
// layer, active and transform overrides and extra children. "@path"
// references are collected while reading and resolved by ResolveRefs once
// the whole tree exists.
class ObjectTreeReader {
 public:
  ObjectTreeReader(Assets& assets, std::string file, Diagnostics& issues, bool asTemplate);

  // Builds one object and its subtree under `parent` (a root when null).
  // Null, with the fault reported, when the JSON is not an object tree.
  SceneObject* Read(const nlohmann::json& object, Transform* parent);

  // Resolves the references read so far; `find` maps a path to an object.
  void ResolveRefs(const std::function<SceneObject*(std::string_view path)>& find);

 private:
  SceneObject* ReadPlain(const nlohmann::json& j, Transform* parent, const std::string& path);
  SceneObject* ReadInstance(const nlohmann::json& j, Transform* parent, const std::string& path);
  bool WaitsForActivation(const nlohmann::json& j, const Prefab& prefab, const Transform* parent) const;
  static void MakeDormant(SceneObject& o, const Prefab& prefab);
  void ReadHeader(const nlohmann::json& j, SceneObject& o, const std::string& path);
  void ReadTransform(const nlohmann::json& j, SceneObject& o, const std::string& path);
  void ReadComponents(const nlohmann::json& j, SceneObject& o, const std::string& path);
  void ReadChildren(const nlohmann::json& j, SceneObject& o, const std::string& path);
  void ReadActive(const nlohmann::json& j, SceneObject& o, const std::string& path);
  void WarnUnknownKeys(const nlohmann::json& j, const std::string& path, std::initializer_list<std::string_view> known);

  Assets& assets_;
  Diagnostics& issues_;
  bool asTemplate_;
  std::vector<PendingRef> refs_;
  ReadContext context_;
};

// The object at a '/'-separated path of names below `root` ("" = root).
SceneObject* FindByPath(SceneObject& root, std::string_view path);

// A readable name for a reference target type ("StageChip", "Transform").
std::string TypeLabel(std::type_index type);

}  // namespace ml
