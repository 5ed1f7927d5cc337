/*
 * Copies the listed fields of one object to another by visiting the target and writing each field
 * as it comes. CopyFields and the record case of CopyValue both go through CopyWalks, whose Mirror
 * either reads the source at the same offset or, for fields outside the object's bytes, walks the
 * source through a Collector and gives values by position. Collected in-place fields are kept as
 * views, temporaries as snapshots made by Take and written by Give. Nested walks share seen_ and
 * snapshots_ as stacks, each trimming its own part at the end.
 */
#include "engine/reflect/FieldCloner.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <variant>

namespace ml {

// A copy of one value, taken while its owner is being visited: for fields
// that do not outlive the visit (a Fields() converting through a local).
struct FieldSnapshot {
  FieldKind kind;
  // Int32, UInt32 and Enum are all widened to int64_t and Float to double, so kind, not the held
  // alternative, tells what was read; lists and records nest as vectors.
  std::variant<std::monostate, bool, int64_t, double, std::string, std::array<float, 4>, Object*, Prefab, Sprite,
               std::shared_ptr<Material>, std::shared_ptr<Mesh>, std::vector<FieldSnapshot>>
      value;
};

namespace {

using Snapshot = FieldSnapshot;
using Floats = std::array<float, 4>;

Snapshot Take(FieldValue v);

class Taker final : public FieldVisitor {
 public:
  void Visit(std::string_view, FieldValue value) override { items.push_back(Take(value)); }
  std::vector<Snapshot> items;
};

Snapshot Take(FieldValue v) {
  switch (v.kind) {
    case FieldKind::Bool: return {v.kind, v.As<bool>()};
    case FieldKind::Int32: return {v.kind, static_cast<int64_t>(v.As<int32_t>())};
    case FieldKind::Int64: return {v.kind, v.As<int64_t>()};
    // int64_t holds the full unsigned range: 4294967295 stays positive and casts back unchanged in
    // Give.
    case FieldKind::UInt32: return {v.kind, static_cast<int64_t>(v.As<uint32_t>())};
    case FieldKind::Enum: return {v.kind, v.Enum().get(v.ptr)};
    case FieldKind::Float: return {v.kind, static_cast<double>(v.As<float>())};
    case FieldKind::Double: return {v.kind, v.As<double>()};
    case FieldKind::String: return {v.kind, v.As<std::string>()};
    case FieldKind::Vec2: {
      const Vec2& a = v.As<Vec2>();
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
    // Keeps the source's own object; the remapping waits until Give, which has the map.
    case FieldKind::Ref: return {v.kind, v.RefTarget().get(v.ptr)};
    case FieldKind::Template: return {v.kind, v.As<Prefab>()};
    case FieldKind::Sprite: return {v.kind, v.As<Sprite>()};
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
  return {v.kind, std::monostate{}};
}

void Give(const Snapshot& s, FieldValue t, const CloneMap& map);

// Hands recorded values to the target's fields in visiting order.
class SnapshotGiver final : public FieldVisitor {
 public:
  SnapshotGiver(const std::vector<Snapshot>& items, const CloneMap& map) : items_(items), map_(map) {}
  void Visit(std::string_view, FieldValue value) override {
    // std::get in Give throws when the alternative differs, so a field of another kind is skipped;
    // next_ still advances, which keeps the fields after it paired.
    if (next_ < items_.size() && items_[next_].kind == value.kind) Give(items_[next_], value, map_);
    ++next_;
  }

 private:
  const std::vector<Snapshot>& items_;
  const CloneMap& map_;
  size_t next_ = 0;
};

// Writes a snapshot into a field. Both must be of the same kind, which each caller checks first.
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
    case FieldKind::Ref: t.RefTarget().assign(t.ptr, map.Remap(std::get<Object*>(s.value))); break;
    case FieldKind::Template: t.As<Prefab>() = std::get<Prefab>(s.value); break;
    case FieldKind::Sprite: t.As<Sprite>() = std::get<Sprite>(s.value); break;
    case FieldKind::Material: t.As<std::shared_ptr<Material>>() = std::get<std::shared_ptr<Material>>(s.value); break;
    case FieldKind::Mesh: t.As<std::shared_ptr<Mesh>>() = std::get<std::shared_ptr<Mesh>>(s.value); break;
    case FieldKind::List: {
      const auto& items = std::get<std::vector<Snapshot>>(s.value);
      t.List().resize(t.ptr, items.size());
      for (size_t i = 0; i < items.size(); ++i) {
        FieldValue e = t.List().at(t.ptr, i);
        if (items[i].kind == e.kind) Give(items[i], e, map);
      }
      break;
    }
    case FieldKind::Record: {
      SnapshotGiver giver(std::get<std::vector<Snapshot>>(s.value), map);
      t.Record().fields(t.ptr, giver);
      break;
    }
  }
}

template <class T>
void Assign(FieldValue source, FieldValue target) {
  target.As<T>() = source.As<T>();
}

}  // namespace

// ---- the in-place copy -----------------------------------------------------------

namespace {

// True when p lies in [begin, begin + size): with begin 1000 and size 16, 1015 is in and 1016 is
// not. Size 0 never matches, which is how CopyWalks is told to use no offsets. The addresses are
// compared as integers because p may belong to an unrelated object.
bool Within(const void* p, const void* begin, size_t size) {
  const auto at = reinterpret_cast<uintptr_t>(p);
  const auto from = reinterpret_cast<uintptr_t>(begin);
  return at >= from && at - from < size;
}

}  // namespace

// Notes the source's fields: in place when they lie in its bytes, as a
// snapshot otherwise.
class FieldCloner::Collector final : public FieldVisitor {
 public:
  Collector(FieldCloner& cloner, const void* bytes, size_t size) : cloner_(cloner), bytes_(bytes), size_(size) {}

  void Visit(std::string_view, FieldValue value) override {
    if (Within(value.ptr, bytes_, size_)) {
      cloner_.seen_.push_back({value, NONE});
      return;
    }
    // Copy the value now, as the pointer may be to a local of the running Fields(). Pushing it
    // first makes size() - 1 its index in the entry below.
    cloner_.snapshots_.push_back(Take(value));
    cloner_.seen_.push_back({value, static_cast<uint32_t>(cloner_.snapshots_.size() - 1)});
  }

 private:
  FieldCloner& cloner_;
  const void* bytes_;
  size_t size_;
};

// Visits the target and gives each field its source's value: a field in
// the target's bytes from the same place in the source, any other from
// the source's walk, which runs on the first such field.
class FieldCloner::Mirror final : public FieldVisitor {
 public:
  Mirror(FieldCloner& cloner, const void* sourceBytes, const void* targetBytes, size_t size, Walk source)
      : cloner_(cloner), sourceBytes_(sourceBytes), targetBytes_(targetBytes), size_(size), source_(source) {}
  // Cuts both vectors back to where this walk began, so an outer walk finds its entries at the
  // same indices; the capacity stays for the next copy.
  ~Mirror() override {
    if (!collected_) return;
    cloner_.seen_.resize(seenBase_);
    cloner_.snapshots_.erase(cloner_.snapshots_.begin() + static_cast<std::ptrdiff_t>(snapshotBase_),
                             cloner_.snapshots_.end());
  }
  Mirror(const Mirror&) = delete;
  Mirror& operator=(const Mirror&) = delete;

  void Visit(std::string_view, FieldValue value) override {
    // Counts in-place fields too, since the Collector records every field and the two positions
    // have to agree.
    const size_t index = next_++;
    if (Within(value.ptr, targetBytes_, size_)) {
      // A field 24 bytes into the target is read 24 bytes into the source, with the target's kind
      // and ops, which holds because both objects are of one type.
      const size_t offset = static_cast<const char*>(value.ptr) - static_cast<const char*>(targetBytes_);
      void* in = const_cast<char*>(static_cast<const char*>(sourceBytes_) + offset);
      cloner_.CopyValue({value.kind, in, value.ops}, value);
      return;
    }
    if (!collected_) Collect();
    // With 3 outer entries and 4 collected, seenBase_ is 3 and seenEnd_ 7: index 2 reads seen_[5],
    // while index 4 has no source field and leaves the target as it is.
    if (index < seenEnd_ - seenBase_) cloner_.GiveSeen(seenBase_ + index, value);
  }

 private:
  void Collect() {
    // Set before the walk so that the destructor trims the vectors even when the walk throws.
    collected_ = true;
    seenBase_ = cloner_.seen_.size();
    snapshotBase_ = cloner_.snapshots_.size();
    Collector collector(cloner_, sourceBytes_, size_);
    source_.visit(source_.owner, collector);
    seenEnd_ = cloner_.seen_.size();
  }

  FieldCloner& cloner_;
  const void* sourceBytes_;
  const void* targetBytes_;
  size_t size_;
  Walk source_;
  size_t next_ = 0;
  bool collected_ = false;
  size_t seenBase_ = 0;
  size_t seenEnd_ = 0;
  size_t snapshotBase_ = 0;
};

// Keeps a reference, so the map must outlive the cloner.
FieldCloner::FieldCloner(const CloneMap& map) : map_(map) {}
// Defined here, where FieldSnapshot is complete, as the vector's destructor needs it.
FieldCloner::~FieldCloner() = default;

void FieldCloner::GiveSeen(size_t index, FieldValue target) {
  // By value: nested records append to seen_ while this one is copied.
  const Seen seen = seen_[index];
  if (seen.value.kind != target.kind) return;
  if (seen.snapshot == NONE)
    CopyValue(seen.value, target);
  else
    Give(snapshots_[seen.snapshot], target, map_);
}

void FieldCloner::CopyWalks(const void* sourceBytes, const void* targetBytes, size_t size, Walk source, Walk target) {
  Mirror mirror(*this, sourceBytes, targetBytes, size, source);
  target.visit(target.owner, mirror);
}

void FieldCloner::CopyFields(Component& source, Component& target, const ComponentRegistry::TypeInfo* type) {
  if (type && type->copyFields) {
    type->copyFields(source, target);
    return;
  }
  // The most derived objects' bytes, wherever Component sits in them; the
  // places of fields match only between objects of one type.
  const void* sourceBytes = dynamic_cast<const void*>(&source);
  const void* targetBytes = dynamic_cast<const void*>(&target);
  // Without a type or with differing dynamic types the size is 0, so no field counts as in place
  // and the first one visited has the source walked.
  const size_t size = type && typeid(source) == typeid(target) ? type->size : 0;
  const auto walk = [](void* owner, FieldVisitor& f) { static_cast<Component*>(owner)->Fields(f); };
  CopyWalks(sourceBytes, targetBytes, size, {walk, &source}, {walk, &target});
}

// Copies between two live views, recursing through lists and records so that references nested in
// them are remapped too. A differing kind leaves the target untouched.
void FieldCloner::CopyValue(FieldValue s, FieldValue t) {
  if (s.kind != t.kind) return;
  switch (t.kind) {
    case FieldKind::Bool: Assign<bool>(s, t); break;
    case FieldKind::Int32: Assign<int32_t>(s, t); break;
    case FieldKind::Int64: Assign<int64_t>(s, t); break;
    case FieldKind::UInt32: Assign<uint32_t>(s, t); break;
    // The enum's width is unknown here, so the value passes through int64_t by way of the type's
    // own ops.
    case FieldKind::Enum: t.Enum().set(t.ptr, s.Enum().get(s.ptr)); break;
    case FieldKind::Float: Assign<float>(s, t); break;
    case FieldKind::Double: Assign<double>(s, t); break;
    case FieldKind::String: Assign<std::string>(s, t); break;
    case FieldKind::Vec2: Assign<Vec2>(s, t); break;
    case FieldKind::Vec3: Assign<Vec3>(s, t); break;
    case FieldKind::Vec4: Assign<Vec4>(s, t); break;
    case FieldKind::Quat: Assign<Quat>(s, t); break;
    case FieldKind::Color: Assign<Color>(s, t); break;
    case FieldKind::Ref: t.RefTarget().assign(t.ptr, map_.Remap(s.RefTarget().get(s.ptr))); break;
    case FieldKind::Template: Assign<Prefab>(s, t); break;
    case FieldKind::Sprite: Assign<Sprite>(s, t); break;
    // Copying the shared_ptr makes both objects share one material; the same goes for meshes.
    case FieldKind::Material: Assign<std::shared_ptr<Material>>(s, t); break;
    case FieldKind::Mesh: Assign<std::shared_ptr<Mesh>>(s, t); break;
    case FieldKind::List: {
      // Elements live in the list's own storage, so they are read in place.
      const size_t n = s.List().size(s.ptr);
      // Resize before taking element views, because growing may move the elements. A target of 5
      // shrinks to 3 when the source has 3, and the kept ones are overwritten.
      t.List().resize(t.ptr, n);
      for (size_t i = 0; i < n; ++i) CopyValue(s.List().at(s.ptr, i), t.List().at(t.ptr, i));
      break;
    }
    case FieldKind::Record: {
      // The owner handed to this walk is the address of s or t, which live until CopyWalks
      // returns.
      const auto walk = [](void* view, FieldVisitor& f) {
        const FieldValue& v = *static_cast<const FieldValue*>(view);
        v.Record().fields(v.ptr, f);
      };
      // Places of fields match only between records of one type.
      const size_t size = s.ops == t.ops ? s.Record().size : 0;
      CopyWalks(s.ptr, t.ptr, size, {walk, &s}, {walk, &t});
      break;
    }
  }
}

// Looks the type up by the source's dynamic type. The scratch space is built and dropped per call,
// so a whole tree is better copied with one FieldCloner.
void CloneFields(Component& source, Component& target, const CloneMap& map) {
  FieldCloner(map).CopyFields(source, target, ComponentRegistry::Find(typeid(source)));
}

void CloneValue(FieldValue source, FieldValue target, const CloneMap& map) {
  FieldCloner(map).CopyValue(source, target);
}

}  // namespace ml
