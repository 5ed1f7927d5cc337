/*
 * Turns typed fields into JSON in forms that ReadJsonValue understands. JsonFieldWriter::Visit
 * calls WriteJsonValue for each field, and that function calls itself for list elements and opens
 * a new writer for records. The shared WriteContext supplies the asset database for names and the
 * root against which object references become "@path" strings through PathFromRoot.
 */
#include "engine/assets/JsonFieldWriter.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace ml {
namespace {

using nlohmann::json;

// The shortest decimal that reads back as the same float, so 0.3f is
// written as 0.3 rather than 0.30000001192092896.
double Shortest(float f) {
  // Tries 6, 7 and then 8 significant digits and stops at the first text that parses back to `f`.
  // 0.3f already passes with 6 as "0.3", which is returned as the double 0.3. If none matches, the
  // float is widened, which is exact.
  char buf[32];
  for (int precision = 6; precision < 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) return std::strtod(buf, nullptr);
  }
  return f;
}

json Floats(std::initializer_list<float> v) {
  json out = json::array();
  for (float f : v) out.push_back(Shortest(f));
  return out;
}

// An asset without a name becomes null, which ReadAsset takes as no asset.
json AssetRef(std::string_view kind, const std::string& name) {
  return name.empty() ? json(nullptr) : json(std::string(kind) + ":" + name);
}

// A reference may hold a scene object or a component; a component is represented by the scene
// object that owns it. A null pointer fails both casts and gives null.
const SceneObject* OwnerOf(Object* o) {
  if (auto* so = dynamic_cast<SceneObject*>(o)) return so;
  if (auto* c = dynamic_cast<Component*>(o)) return &c->GetSceneObject();
  return nullptr;
}

json WriteRef(FieldValue v, const WriteContext& ctx) {
  const SceneObject* target = OwnerOf(v.RefTarget().get(v.ptr));
  if (!target) return nullptr;
  std::string path;
  // A reference to the root itself has an empty path and is written as "@".
  if (ctx.root && PathFromRoot(*ctx.root, *target, path)) return "@" + path;
  return ctx.describeOutside ? json("<" + target->Name() + ">") : json(nullptr);
}

}  // namespace

// Climbs from `o` to the root, collecting names leaf first, then joins them in reverse. With o at
// root/B/C the names are C, B and the path is "B/C". Running out of parents means `o` lies outside
// the tree, and `path` is then left untouched.
bool PathFromRoot(const SceneObject& root, const SceneObject& o, std::string& path) {
  std::vector<const std::string*> names;
  const Transform* t = &o.GetTransform();
  while (t && t != &root.GetTransform()) {
    names.push_back(&t->GetSceneObject().Name());
    t = t->Parent();
  }
  if (!t) return false;
  path.clear();
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return true;
}

json WriteJsonValue(FieldValue v, const WriteContext& ctx) {
  switch (v.kind) {
    case FieldKind::Bool: return v.As<bool>();
    case FieldKind::Int32: return v.As<int32_t>();
    case FieldKind::Int64: return v.As<int64_t>();
    case FieldKind::UInt32: return v.As<uint32_t>();
    case FieldKind::Float: return Shortest(v.As<float>());
    case FieldKind::Double: return v.As<double>();
    case FieldKind::String: return v.As<std::string>();
    case FieldKind::Enum: {
      const int64_t n = v.Enum().get(v.ptr);
      const std::string_view name = v.Enum().info().NameOf(n);
      // A value with no matching member is written as its number.
      return name.empty() ? json(n) : json(std::string(name));
    }
    case FieldKind::Vec2: return Floats({v.As<Vec2>().x, v.As<Vec2>().y});
    case FieldKind::Vec3: return Floats({v.As<Vec3>().x, v.As<Vec3>().y, v.As<Vec3>().z});
    case FieldKind::Vec4: {
      const Vec4& q = v.As<Vec4>();
      return Floats({q.x, q.y, q.z, q.w});
    }
    case FieldKind::Quat: {
      // Three numbers, not four, because ReadQuat treats three as Euler angles.
      const Vec3 e = v.As<Quat>().EulerAngles();
      return Floats({e.x, e.y, e.z});
    }
    case FieldKind::Color: {
      const Color& c = v.As<Color>();
      return Floats({c.r, c.g, c.b, c.a});
    }
    case FieldKind::List: {
      json out = json::array();
      const size_t n = v.List().size(v.ptr);
      for (size_t i = 0; i < n; ++i) out.push_back(WriteJsonValue(v.List().at(v.ptr, i), ctx));
      return out;
    }
    case FieldKind::Record: {
      // The nested writer borrows the same context, so references inside a record are still
      // relative to the outer root.
      JsonFieldWriter w(ctx);
      v.Record().fields(v.ptr, w);
      return w.Result();
    }
    case FieldKind::Ref: return WriteRef(v, ctx);
    case FieldKind::Template: return AssetRef("prefab", v.As<Prefab>().Name());
    case FieldKind::Sprite: return AssetRef("sprite", v.As<Sprite>().name);
    case FieldKind::Material: {
      const Material* m = v.As<std::shared_ptr<Material>>().get();
      if (!m) return nullptr;
      // With a database at hand its name for the material is used, since ReadAsset looks names up
      // there; the material's own name is the fallback.
      return AssetRef("material", ctx.assets ? ctx.assets->MaterialName(m) : m->Name());
    }
    case FieldKind::Mesh: {
      const Mesh* m = v.As<std::shared_ptr<Mesh>>().get();
      if (!m) return nullptr;
      return AssetRef("mesh", ctx.assets ? ctx.assets->MeshName(m) : m->Name());
    }
  }
  return nullptr;
}

}  // namespace ml
