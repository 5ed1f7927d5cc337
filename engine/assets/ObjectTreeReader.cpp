/*
 * Turns the JSON object trees of prefab and scene files into scene objects, depth first. Each node
 * is created afresh or cloned from a prefab, then given its header, transform, children and, last,
 * its active flag; only plain objects also read components. Read takes a root and chooses between
 * ReadPlain and ReadInstance, and ReadChildren makes the same choice further down. A fault goes to
 * the shared Diagnostics under the object's path and reading goes on, so one pass can report many.
 * References wait in refs_, so ResolveRefs has to follow the last Read.
 */
#include "engine/assets/ObjectTreeReader.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/TreeCloner.h"

namespace ml {
namespace {

using nlohmann::json;

// The object's name; a wrong-typed name is reported by ReadHeader.
std::string NameIn(const json& j) {
  auto it = j.find("name");
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string("GameObject");
}

// Layer names match loosely, so "GROUND", "Ground" and "Ignore Raycast" /
// "IGNORE_RAYCAST" all work.
bool SameLayerName(std::string_view a, std::string_view b) {
  // Gives the next character that counts, in lower case, or -1 at the end. The cast matters
  // because std::tolower is undefined for negative values other than EOF, and a plain char above
  // 0x7F can be negative.
  auto next = [](std::string_view s, size_t& i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '_')) ++i;
    return i < s.size() ? std::tolower(static_cast<unsigned char>(s[i++])) : -1;
  };
  size_t i = 0, k = 0;
  for (;;) {
    const int ca = next(a, i), cb = next(b, k);
    if (ca != cb) return false;
    // Both names ended together. "Ground" against "Ground2" fails one line up instead, with -1
    // against '2'.
    if (ca < 0) return true;
  }
}

int LayerFromName(std::string_view name) {
  for (int layer = 0; layer < Layers::COUNT; ++layer) {
    const std::string_view known = LayerMask::LayerToName(layer);
    // Unnamed layers are skipped, as an empty known name would match "" or "_" in a file.
    if (!known.empty() && SameLayerName(known, name)) return layer;
  }
  return -1;
}

// Every message about an object carries its path, and each object of a
// chain holds its own: whole long names would add up to depth² × length.
constexpr size_t MESSAGE_NAME_BYTES = 64;

std::string ShortName(std::string_view name) {
  if (name.size() <= MESSAGE_NAME_BYTES) return std::string(name);
  // name[cut] is the first byte dropped, and exists because the name is longer than the limit.
  // While it is a continuation byte the cut moves back, so a three-byte character at bytes 63 to
  // 65 moves it from 64 to 63 and is dropped whole.
  size_t cut = MESSAGE_NAME_BYTES;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
  return std::string(name.substr(0, cut)) + "...";
}

std::string ChildPath(const std::string& parent, std::string_view name) {
  return parent.empty() ? ShortName(name) : parent + "/" + ShortName(name);
}

}  // namespace

std::string TypeLabel(std::type_index type) {
  if (type == typeid(SceneObject)) return "SceneObject";
  if (type == typeid(Transform)) return "Transform";
  if (auto n = ComponentRegistry::NameOf(type); !n.empty()) return std::string(n);
  // The text of type.name() depends on the compiler and may be mangled, so it is the last resort.
  return type.name();
}

SceneObject* FindByPath(SceneObject& root, std::string_view path) {
  if (path.empty()) return &root;
  Transform* t = root.GetTransform().Find(path);
  return t ? &t->GetSceneObject() : nullptr;
}

// The context gives all field readers the same sinks: faults go to `issues`, references to this
// reader's own refs_, where ResolveRefs looks. `assets` and `issues` are not owned and must
// outlive the reader.
ObjectTreeReader::ObjectTreeReader(Assets& assets, std::string file, Diagnostics& issues, bool asTemplate)
    : assets_(assets), issues_(issues), asTemplate_(asTemplate) {
  context_.file = std::move(file);
  context_.diagnostics = &issues_;
  context_.assets = &assets_;
  context_.refs = &refs_;
}

SceneObject* ObjectTreeReader::Read(const json& j, Transform* parent) {
  std::string path;
  // Only the parent's own name starts the path here, while ReadChildren passes the full path down.
  if (parent) path = parent->GetSceneObject().Name();
  if (!j.is_object()) {
    issues_.Error(context_.file, path, "expected an object, got " + std::string(j.type_name()));
    return nullptr;
  }
  path = ChildPath(path, NameIn(j));
  return j.contains("prefab") ? ReadInstance(j, parent, path) : ReadPlain(j, parent, path);
}

// Only the root of a template tree is made with CreateTemplateObject; its descendants are created
// under their parent. The active flag comes last, so it is applied to a complete subtree.
SceneObject* ObjectTreeReader::ReadPlain(const json& j, Transform* parent, const std::string& path) {
  World& world = World::Current();
  SceneObject* o =
      asTemplate_ && !parent ? world.CreateTemplateObject(NameIn(j)) : world.CreateObject(NameIn(j), parent);
  ReadHeader(j, *o, path);
  ReadTransform(j, *o, path);
  ReadComponents(j, *o, path);
  ReadChildren(j, *o, path);
  ReadActive(j, *o, path);
  WarnUnknownKeys(j, path, {"name", "tag", "layer", "active", "transform", "components", "children"});
  return o;
}

// The "prefab" key must be present, since operator[] on a const json cannot add it; both callers
// test for it first. A null return means nothing was created.
SceneObject* ObjectTreeReader::ReadInstance(const json& j, Transform* parent, const std::string& path) {
  const json& ref = j["prefab"];
  if (!ref.is_string()) {
    issues_.Error(context_.file, path + ".prefab", "expected a prefab name, got " + ref.dump());
    return nullptr;
  }
  std::string name = ref.get<std::string>();
  // The prefix is optional: "prefab:stage/Coin" loses its first 7 characters and becomes
  // "stage/Coin".
  if (name.rfind("prefab:", 0) == 0) name.erase(0, 7);
  std::string error;
  Prefab prefab = assets_.FindPrefab(name, &error);
  SceneObject* source = prefab.Root();
  if (!source) {
    issues_.Error(context_.file, path + ".prefab", error.empty() ? "prefab '" + name + "' could not be loaded" : error);
    return nullptr;
  }
  // Decided before cloning, because a waiting instance gets only its root now and its children
  // from the callback in MakeDormant. The overrides below go onto that root either way, and keys
  // left out keep the prefab's values.
  const bool waits = WaitsForActivation(j, prefab, parent);
  SceneObject* o = waits ? CloneRoot(*source, parent) : CloneTree(*source, parent, asTemplate_, &issues_);
  if (j.contains("name")) o->SetName(NameIn(j));
  ReadHeader(j, *o, path);
  if (j.contains("transform")) ReadTransform(j, *o, path);
  ReadChildren(j, *o, path);
  ReadActive(j, *o, path);
  if (waits) MakeDormant(*o, prefab);
  // "components" is not in this list, so on an instance it draws a warning and is not read.
  WarnUnknownKeys(j, path, {"prefab", "name", "tag", "layer", "active", "transform", "children"});
  return o;
}

// A scene's inactive copy of a template of data alone (the sceneries of the
// biomes not in use) is made when first shown: most never are before the
// scene goes. One with children of its own in the scene is made now.
bool ObjectTreeReader::WaitsForActivation(const json& j, const Prefab& prefab, const Transform* parent) const {
  if (asTemplate_ || (parent && parent->GetSceneObject().IsTemplate())) return false;
  const auto active = j.find("active");
  // Only an explicit false can wait. Without the key the file does not ask for an inactive copy,
  // and a wrong type is left for ReadActive to report.
  if (active == j.end() || !active->is_boolean() || active->get<bool>()) return false;
  return !j.contains("children") && prefab.IsInert();
}

// The callback can run after the reader is gone. It therefore holds its own Prefab, gathers faults
// in a local Diagnostics and looks up the current Assets when it runs. If the prefab has no root
// by then, the shell gets no children.
void ObjectTreeReader::MakeDormant(SceneObject& o, const Prefab& prefab) {
  o.GetWorld().MakeDormant(o, [prefab](SceneObject& shell) {
    const SceneObject* source = prefab.Root();
    if (!source) return;
    Diagnostics found;
    CloneChildrenInto(*source, shell, &found);
    if (Assets* assets = Assets::CurrentOrNull()) assets->Report(found);
  });
}

void ObjectTreeReader::ReadHeader(const json& j, SceneObject& o, const std::string& path) {
  if (auto it = j.find("name"); it != j.end() && !it->is_string())
    issues_.Error(context_.file, path + ".name", "expected string, got " + std::string(it->type_name()));
  if (auto it = j.find("tag"); it != j.end()) {
    if (it->is_string())
      o.SetTag(it->get<std::string>());
    else
      issues_.Error(context_.file, path + ".tag", "expected string, got " + std::string(it->type_name()));
  }
  if (auto it = j.find("layer"); it != j.end()) {
    // Stays -1 for a wrong type or an unknown name, so these share one message with numbers out of
    // range. 31 is the highest layer accepted; on 32 the object keeps the layer it had.
    int layer = -1;
    if (it->is_number_integer()) layer = it->get<int>();
    if (it->is_string()) layer = LayerFromName(it->get_ref<const std::string&>());
    if (layer >= 0 && layer < 32)
      o.SetLayer(layer);
    else
      issues_.Error(context_.file, path + ".layer", "unknown layer " + it->dump());
  }
}

void ObjectTreeReader::ReadTransform(const json& j, SceneObject& o, const std::string& path) {
  auto it = j.find("transform");
  if (it == j.end()) return;
  const std::string field = path + ".transform";
  if (!it->is_object()) {
    issues_.Error(context_.file, field, "expected an object, got " + std::string(it->type_name()));
    return;
  }
  Transform& t = o.GetTransform();
  // Starting from the current values lets a missing key keep them: an instance that gives only
  // "position" keeps the rotation and scale of its prefab.
  Vec3 position = t.LocalPosition();
  Quat rotation = t.LocalRotation();
  Vec3 scale = t.LocalScale();
  if (auto p = it->find("position"); p != it->end())
    ReadJsonValue(*p, FieldValue::Of(position), context_, field + ".position");
  if (auto r = it->find("rotation"); r != it->end())
    ReadJsonValue(*r, FieldValue::Of(rotation), context_, field + ".rotation");
  if (auto s = it->find("scale"); s != it->end()) {
    if (s->is_number())
      scale = Vec3::One() * s->get<float>();
    else
      ReadJsonValue(*s, FieldValue::Of(scale), context_, field + ".scale");
  }
  t.SetLocalPositionAndRotation(position, rotation);
  t.SetLocalScale(scale);
  WarnUnknownKeys(*it, field, {"position", "rotation", "scale"});
}

void ObjectTreeReader::ReadComponents(const json& j, SceneObject& o, const std::string& path) {
  auto it = j.find("components");
  if (it == j.end()) return;
  if (!it->is_array()) {
    issues_.Error(context_.file, path + ".components", "expected a list, got " + std::string(it->type_name()));
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const json& c = (*it)[i];
    const std::string at = path + ".components[" + std::to_string(i) + "]";
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      issues_.Error(context_.file, at, "a component needs a \"type\" name");
      continue;
    }
    const std::string type = c["type"].get<std::string>();
    std::unique_ptr<Component> component = ComponentRegistry::Create(type);
    if (!component) {
      issues_.Error(context_.file, at, "unknown component type '" + type + "'");
      continue;
    }
    // Set before attaching, so the component joins the object with its enabled state already in
    // place.
    if (auto e = c.find("enabled"); e != c.end()) {
      if (e->is_boolean())
        component->SetEnabled(e->get<bool>());
      else
        issues_.Error(context_.file, at + ".enabled", "expected bool, got " + std::string(e->type_name()));
    }
    // Ownership moves to the object here and `component` becomes null, so the fields are filled
    // through the returned pointer.
    Component* attached = o.AttachComponent(std::move(component));
    JsonFieldReader reader(c, context_, path + ":" + type, {"type", "enabled"});
    attached->Fields(reader);
    reader.ReportUnknownKeys();
  }
}

void ObjectTreeReader::ReadChildren(const json& j, SceneObject& o, const std::string& path) {
  auto it = j.find("children");
  if (it == j.end()) return;
  if (!it->is_array()) {
    issues_.Error(context_.file, path + ".children", "expected a list, got " + std::string(it->type_name()));
    return;
  }
  for (const json& child : *it) {
    if (!child.is_object()) {
      issues_.Error(context_.file, path + ".children", "expected an object, got " + std::string(child.type_name()));
      continue;
    }
    // A null result from either reader is ignored below: the fault is already reported, and the
    // siblings still load.
    const std::string childPath = ChildPath(path, NameIn(child));
    if (child.contains("prefab"))
      ReadInstance(child, &o.GetTransform(), childPath);
    else
      ReadPlain(child, &o.GetTransform(), childPath);
  }
}

void ObjectTreeReader::ReadActive(const json& j, SceneObject& o, const std::string& path) {
  auto it = j.find("active");
  if (it == j.end()) return;
  if (it->is_boolean())
    o.SetActive(it->get<bool>());
  else
    issues_.Error(context_.file, path + ".active", "expected bool, got " + std::string(it->type_name()));
}

void ObjectTreeReader::WarnUnknownKeys(const json& j, const std::string& path,
                                       std::initializer_list<std::string_view> known) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    // Keys starting with "//" serve as comments, which JSON itself lacks.
    if (key.rfind("//", 0) == 0) continue;
    if (std::find(known.begin(), known.end(), key) == known.end())
      issues_.Warn(context_.file, path + "." + key, "unknown key, ignored");
  }
}

// The objects read so far must still be alive, as each pending entry points at the field to be
// filled.
void ObjectTreeReader::ResolveRefs(const std::function<SceneObject*(std::string_view)>& find) {
  for (const PendingRef& r : refs_) {
    SceneObject* target = find(r.path);
    if (!target) {
      issues_.Error(context_.file, r.field, "no object at '@" + r.path + "'");
      continue;
    }
    const RefOps& ops = r.value.RefTarget();
    if (!ops.bindObject(r.value.ptr, target))
      issues_.Error(context_.file, r.field, "object '@" + r.path + "' has no " + TypeLabel(ops.targetType()));
  }
  // Emptied so that a later call handles only references read after this one.
  refs_.clear();
}

}  // namespace ml
