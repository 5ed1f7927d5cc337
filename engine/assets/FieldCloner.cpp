/*
 * Copies fields in two passes: Take turns each source field into a Snapshot that owns its value,
 * then Give writes the snapshots into the target. Taker and Giver are the visitors that drive this
 * over a whole component, and they are used again for nested records. Fields are paired by
 * position in the visit and by kind, not by name, so both sides must visit in the same order. The
 * CloneMap comes into play only while writing, when references are redirected to the copies.
 */
#include "engine/assets/FieldCloner.h"

#include <array>
#include <variant>
#include <vector>

namespace ml {
namespace {

// A copy of one value, taken while its owner is being visited.
struct Snapshot {
  FieldKind kind;
  // Kinds share alternatives: the integers and enums use int64_t, vectors, quaternions and colors
  // use four floats, lists and records use nested snapshots. The stored kind is what tells them
  // apart.
  std::variant<std::monostate, bool, int64_t, double, std::string, std::array<float, 4>, Object*, Prefab,
               Sprite, std::shared_ptr<Material>, std::shared_ptr<Mesh>, std::vector<Snapshot>>
      value;
};

// Declared ahead because Take and Taker call each other for nested records.
Snapshot Take(FieldValue v);

class Taker final : public FieldVisitor {
 public:
  // The value is copied at once, since Fields() may hand over a view of a temporary that is gone
  // after this call.
  void Visit(std::string_view, FieldValue value) override { items.push_back(Take(value)); }
  std::vector<Snapshot> items;
};

using Floats = std::array<float, 4>;

Snapshot Take(FieldValue v) {
  switch (v.kind) {
    case FieldKind::Bool: return {v.kind, v.As<bool>()};
    case FieldKind::Int32: return {v.kind, static_cast<int64_t>(v.As<int32_t>())};
    case FieldKind::Int64: return {v.kind, v.As<int64_t>()};
    // int64_t holds the full unsigned range, so 4294967295 comes back unchanged when Give narrows
    // it.
    case FieldKind::UInt32: return {v.kind, static_cast<int64_t>(v.As<uint32_t>())};
    case FieldKind::Enum: return {v.kind, v.Enum().get(v.ptr)};
    // Widening to double and narrowing back gives the same float.
    case FieldKind::Float: return {v.kind, static_cast<double>(v.As<float>())};
    case FieldKind::Double: return {v.kind, v.As<double>()};
    case FieldKind::String: return {v.kind, v.As<std::string>()};
    case FieldKind::Vec2: {
      const Vec2& a = v.As<Vec2>();
      // The unused slots are filled with zero, and Give does not read them for this kind.
      return {v.kind, Floats{a.x, a.y, 0, 0}};
    }
    case FieldKind::Vec3: {
      const Vec3& a = v.As<Vec3>();
      return {v.kind, Floats{a.x, a.y, a.z, 0}};
    }
    case FieldKind::Vec4: {
      const Vec4& a = v.As<Vec4>();
      return {v.kind, Floats{a.x, a.y, a.z, a.w}};
    }
    case FieldKind::Quat: {
      const Quat& a = v.As<Quat>();
      return {v.kind, Floats{a.x, a.y, a.z, a.w}};
    }
    case FieldKind::Color: {
      const Color& c = v.As<Color>();
      return {v.kind, Floats{c.r, c.g, c.b, c.a}};
    }
    // Records the original's pointer; it is remapped later, in Give.
    case FieldKind::Ref: return {v.kind, v.RefTarget().get(v.ptr)};
    case FieldKind::Template: return {v.kind, v.As<Prefab>()};
    case FieldKind::Sprite: return {v.kind, v.As<Sprite>()};
    // Copies the pointer, not the material, so original and copy share one; meshes are treated the
    // same way.
    case FieldKind::Material: return {v.kind, v.As<std::shared_ptr<Material>>()};
    case FieldKind::Mesh: return {v.kind, v.As<std::shared_ptr<Mesh>>()};
    case FieldKind::List: {
      std::vector<Snapshot> items;
      const size_t n = v.List().size(v.ptr);
      items.reserve(n);
      for (size_t i = 0; i < n; ++i) items.push_back(Take(v.List().at(v.ptr, i)));
      return {v.kind, std::move(items)};
    }
    case FieldKind::Record: {
      Taker taker;
      v.Record().fields(v.ptr, taker);
      return {v.kind, std::move(taker.items)};
    }
  }
  // Reached only by a kind that has no case above; Give has no case for it either and leaves the
  // target alone.
  return {v.kind, std::monostate{}};
}

void Give(const Snapshot& s, FieldValue t, const CloneMap& map);

// Hands recorded values to the target's fields in visiting order.
class Giver final : public FieldVisitor {
 public:
  // Both arguments are kept by reference and must outlive the Giver.
  Giver(const std::vector<Snapshot>& items, const CloneMap& map) : items_(items), map_(map) {}
  void Visit(std::string_view, FieldValue value) override {
    // The position advances even when a field is skipped. With source kinds Int32, Float, Bool and
    // target kinds Int32, String, Bool, the String keeps its value and the Bool still gets the
    // right one. Target fields past the end of the list are left as they are.
    if (next_ < items_.size() && items_[next_].kind == value.kind) Give(items_[next_], value, map_);
    ++next_;
  }

 private:
  const std::vector<Snapshot>& items_;
  const CloneMap& map_;
  size_t next_ = 0;
};

Object* Remap(Object* o, const CloneMap& map) {
  if (!o) return nullptr;
  auto it = map.find(o);
  // An object that is not in the map lies outside the cloned tree, so the copy keeps pointing at
  // the same one.
  return it == map.end() ? o : it->second;
}

// The snapshot and the target must have the same kind, which each caller checks first; std::get
// throws when the stored alternative is a different one.
void Give(const Snapshot& s, FieldValue t, const CloneMap& map) {
  switch (t.kind) {
    case FieldKind::Bool: t.As<bool>() = std::get<bool>(s.value); break;
    case FieldKind::Int32: t.As<int32_t>() = static_cast<int32_t>(std::get<int64_t>(s.value)); break;
    case FieldKind::Int64: t.As<int64_t>() = std::get<int64_t>(s.value); break;
    case FieldKind::UInt32: t.As<uint32_t>() = static_cast<uint32_t>(std::get<int64_t>(s.value)); break;
    case FieldKind::Enum: t.Enum().set(t.ptr, std::get<int64_t>(s.value)); break;
    case FieldKind::Float: t.As<float>() = static_cast<float>(std::get<double>(s.value)); break;
    case FieldKind::Double: t.As<double>() = std::get<double>(s.value); break;
    case FieldKind::String: t.As<std::string>() = std::get<std::string>(s.value); break;
    case FieldKind::Vec2: {
      const Floats& f = std::get<Floats>(s.value);
      t.As<Vec2>() = Vec2(f[0], f[1]);
      break;
    }
    case FieldKind::Vec3: {
      const Floats& f = std::get<Floats>(s.value);
      t.As<Vec3>() = Vec3(f[0], f[1], f[2]);
      break;
    }
    case FieldKind::Vec4: {
      const Floats& f = std::get<Floats>(s.value);
      t.As<Vec4>() = Vec4(f[0], f[1], f[2], f[3]);
      break;
    }
    case FieldKind::Quat: {
      const Floats& f = std::get<Floats>(s.value);
      t.As<Quat>() = Quat{f[0], f[1], f[2], f[3]};
      break;
    }
    case FieldKind::Color: {
      const Floats& f = std::get<Floats>(s.value);
      t.As<Color>() = Color(f[0], f[1], f[2], f[3]);
      break;
    }
    case FieldKind::Ref: t.RefTarget().assign(t.ptr, Remap(std::get<Object*>(s.value), map)); break;
    case FieldKind::Template: t.As<Prefab>() = std::get<Prefab>(s.value); break;
    case FieldKind::Sprite: t.As<Sprite>() = std::get<Sprite>(s.value); break;
    case FieldKind::Material:
      t.As<std::shared_ptr<Material>>() = std::get<std::shared_ptr<Material>>(s.value);
      break;
    case FieldKind::Mesh: t.As<std::shared_ptr<Mesh>>() = std::get<std::shared_ptr<Mesh>>(s.value); break;
    case FieldKind::List: {
      const auto& items = std::get<std::vector<Snapshot>>(s.value);
      // Resized before any element is addressed, since resizing may move the elements. The target
      // takes the source's length: three items copied over five leave three.
      t.List().resize(t.ptr, items.size());
      for (size_t i = 0; i < items.size(); ++i) {
        FieldValue e = t.List().at(t.ptr, i);
        if (items[i].kind == e.kind) Give(items[i], e, map);
      }
      break;
    }
    case FieldKind::Record: {
      // A record gets its own Giver that counts from zero, so its fields don't shift the position
      // in the enclosing walk.
      Giver giver(std::get<std::vector<Snapshot>>(s.value), map);
      t.Record().fields(t.ptr, giver);
      break;
    }
  }
}

}  // namespace

void CloneValue(FieldValue source, FieldValue target, const CloneMap& map) {
  // Different kinds leave the target untouched.
  if (source.kind == target.kind) Give(Take(source), target, map);
}

void CloneFields(Component& source, Component& target, const CloneMap& map) {
  Taker taker;
  // The source walk is finished before the target walk begins, so the target's writes cannot
  // affect what is read.
  source.Fields(taker);
  Giver giver(taker.items, map);
  target.Fields(giver);
}

}  // namespace ml
