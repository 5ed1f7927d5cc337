/*
 * Walks a tree of scene objects and returns it as JSON, each object holding its children's objects
 * in turn. Values equal to the default are left out to keep files short, so these defaults must
 * agree with what the reader assumes for a missing key. One context, fixed on the top root, serves
 * the whole walk, so references at any depth are written from the same root.
 */
#include "engine/assets/ObjectTreeWriter.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonFieldWriter.h"
#include "engine/core/SceneObject.h"

namespace ml {
namespace {

// Rounded to 1e-4: Euler angles read back from quaternions carry float
// noise that would otherwise show up in every written file.
float Tidy(float x) {
  const float r = std::round(x * 1e4f) / 1e4f;
  // Turns -0 into plain 0: -0.00001 rounds to -0, which compares equal to 0 but would be written
  // as "-0.0".
  return r == 0.f ? 0.f : r;
}

nlohmann::json Vec(const Vec3& v) { return nlohmann::json::array({Tidy(v.x), Tidy(v.y), Tidy(v.z)}); }

nlohmann::json WriteObject(const SceneObject& o, const WriteContext& ctx) {
  nlohmann::json j = nlohmann::json::object();
  j["name"] = o.Name();
  if (o.Tag() != "Untagged") j["tag"] = o.Tag();
  if (o.Layer() != 0) j["layer"] = o.Layer();
  if (!o.ActiveSelf()) j["active"] = false;
  const Transform& t = o.GetTransform();
  nlohmann::json transform = nlohmann::json::object();
  if (t.LocalPosition() != Vec3::Zero()) transform["position"] = Vec(t.LocalPosition());
  if (!Quat::SameRotation(t.LocalRotation(), Quat::Identity())) transform["rotation"] = Vec(t.LocalEulerAngles());
  if (t.LocalScale() != Vec3::One()) transform["scale"] = Vec(t.LocalScale());
  if (!transform.empty()) j["transform"] = transform;

  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : o.Components()) {
    if (c->TypeName().empty()) continue;
    JsonFieldWriter w(ctx);
    c->Fields(w);
    nlohmann::json entry = nlohmann::json::object();
    entry["type"] = std::string(c->TypeName());
    if (!c->IsEnabled()) entry["enabled"] = false;
    // The component's fields sit beside "type" and "enabled" in one flat object, so a field with
    // either name would overwrite that entry.
    for (const auto& [key, value] : w.Result().items()) entry[key] = value;
    components.push_back(entry);
  }
  if (!components.empty()) j["components"] = components;

  nlohmann::json children = nlohmann::json::array();
  for (const auto& child : o.Children()) children.push_back(WriteObject(*child, ctx));
  if (!children.empty()) j["children"] = children;
  return j;
}

}  // namespace

nlohmann::json WriteObjectTree(const SceneObject& root, const Assets* assets) {
  const WriteContext ctx{assets, &root, false};
  return WriteObject(root, ctx);
}

}  // namespace ml
