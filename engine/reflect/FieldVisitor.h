#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Prefab.h"
#include "engine/reflect/Sprite.h"

namespace ml {

class Material;
class Mesh;
class FieldVisitor;

// ---- erased field values ------------------------------------------------------

enum class FieldKind {
  Bool,
  Int32,
  Int64,
  UInt32,
  Float,
  Double,
  String,
  Enum,
  Vec2,
  Vec3,
  Vec4,
  Quat,
  Color,
  List,
  Record,
  Ref,       // Ref<SceneObject>, Ref<Transform> or Ref<SomeComponent>
  Template,  // Prefab
  Material,  // std::shared_ptr<Material>
  Sprite,    // Sprite
  Mesh,      // std::shared_ptr<Mesh>
};

std::string_view FieldKindName(FieldKind kind);

struct FieldValue;

struct EnumOps {
  const EnumInfo& (*info)();
  int64_t (*get)(const void*);
  void (*set)(void*, int64_t);
};

struct ListOps {
  size_t (*size)(const void*);
  void (*resize)(void*, size_t);
  FieldValue (*at)(void*, size_t);
  FieldKind elementKind;
};

struct RecordOps {
  void (*fields)(void*, FieldVisitor&);
  // The record's own bytes: fields seen inside them outlive the visit.
  size_t size;
};

struct RefOps {
  // The referenced object if it is alive.
  Object* (*get)(const void*);
  // Points the Ref at `target` (or its component of the Ref's type); false
  // when `target` has no such component (the Ref is then left empty).
  bool (*bindObject)(void*, SceneObject* target);
  // Points the Ref at an object of the exact target type; false on mismatch.
  bool (*assign)(void*, Object*);
  std::type_index (*targetType)();
  bool targetsSceneObject;
};

// A view of one value of a supported type: what a visitor reads or writes.
struct FieldValue {
  FieldKind kind;
  void* ptr;
  const void* ops = nullptr;

  template <class T>
  T& As() const {
    return *static_cast<T*>(ptr);
  }
  const EnumOps& Enum() const { return *static_cast<const EnumOps*>(ops); }
  const ListOps& List() const { return *static_cast<const ListOps*>(ops); }
  const RecordOps& Record() const { return *static_cast<const RecordOps*>(ops); }
  const RefOps& RefTarget() const { return *static_cast<const RefOps*>(ops); }

  template <class T>
  static FieldValue Of(T& value);
};

// Any struct with a Fields(FieldVisitor&) method is a nested record.
template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& f) {
  t.Fields(f);
};

// ---- the visitor ------------------------------------------------------------

// Reflection over a type's serialized fields. A type lists them once:
//
//   void StageChip::Fields(FieldVisitor& f) {
//     f("_entrancePoint", _entrancePoint);
//     f("_exitPoint", _exitPoint);
//   }
//
// and every visitor (JSON reader and writer, cloner, inspector) walks them.
// A Fields() may convert through a local (an int for an unnamed enum), but
// Ref fields must be members: file references are bound to them after the
// whole object tree has been read.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  template <class T>
  void operator()(std::string_view name, T& value) {
    Visit(name, FieldValue::Of(value));
  }
  // Starts a named group of the fields that follow (shown by inspectors).
  virtual void Group(std::string_view) {}

  virtual void Visit(std::string_view name, FieldValue value) = 0;
};

// ---- FieldValue::Of -------------------------------------------------------------

namespace field_detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Element = std::remove_const_t<T>;
};

template <class T>
inline constexpr bool ALWAYS_FALSE = false;

template <class E>
inline const EnumOps ENUM_OPS{
    &EnumInfoOf<E>,
    [](const void* p) { return static_cast<int64_t>(*static_cast<const E*>(p)); },
    [](void* p, int64_t v) { *static_cast<E*>(p) = static_cast<E>(v); },
};

template <class V>
inline const ListOps LIST_OPS{
    [](const void* p) { return static_cast<const V*>(p)->size(); },
    [](void* p, size_t n) { static_cast<V*>(p)->resize(n); },
    [](void* p, size_t i) { return FieldValue::Of((*static_cast<V*>(p))[i]); },
    [] {
      typename V::value_type probe{};
      return FieldValue::Of(probe).kind;
    }(),
};

template <class R>
inline const RecordOps RECORD_OPS{
    [](void* p, FieldVisitor& f) { static_cast<R*>(p)->Fields(f); },
    sizeof(R),
};

template <class T>
T* TargetOf(SceneObject* o) {
  if constexpr (std::is_same_v<T, SceneObject>) {
    return o;
  } else if constexpr (std::is_same_v<T, Transform>) {
    return &o->GetTransform();
  } else {
    return o->template GetComponent<T>();
  }
}

template <class T>
inline const RefOps REF_OPS{
    [](const void* p) -> Object* { return static_cast<const Ref<T>*>(p)->Get(); },
    [](void* p, SceneObject* o) {
      T* t = o ? TargetOf<T>(o) : nullptr;
      *static_cast<Ref<T>*>(p) = t;
      return t != nullptr || o == nullptr;
    },
    [](void* p, Object* o) {
      T* t = dynamic_cast<T*>(o);
      *static_cast<Ref<T>*>(p) = t;
      return t != nullptr || o == nullptr;
    },
    [] { return std::type_index(typeid(T)); },
    std::is_same_v<T, SceneObject>,
};

}  // namespace field_detail

template <class T>
FieldValue FieldValue::Of(T& value) {
  using namespace field_detail;
  void* p = &value;
  if constexpr (std::is_same_v<T, bool>) {
    return {FieldKind::Bool, p};
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return {FieldKind::Int32, p};
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return {FieldKind::Int64, p};
  } else if constexpr (std::is_same_v<T, uint32_t>) {
    return {FieldKind::UInt32, p};
  } else if constexpr (std::is_same_v<T, float>) {
    return {FieldKind::Float, p};
  } else if constexpr (std::is_same_v<T, double>) {
    return {FieldKind::Double, p};
  } else if constexpr (std::is_same_v<T, std::string>) {
    return {FieldKind::String, p};
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(FieldEnum<T>, "enum field without ML_ENUM_NAMES table");
    return {FieldKind::Enum, p, &ENUM_OPS<T>};
  } else if constexpr (std::is_same_v<T, Vec2>) {
    return {FieldKind::Vec2, p};
  } else if constexpr (std::is_same_v<T, Vec3>) {
    return {FieldKind::Vec3, p};
  } else if constexpr (std::is_same_v<T, Vec4>) {
    return {FieldKind::Vec4, p};
  } else if constexpr (std::is_same_v<T, Quat>) {
    return {FieldKind::Quat, p};
  } else if constexpr (std::is_same_v<T, Color>) {
    return {FieldKind::Color, p};
  } else if constexpr (std::is_same_v<T, Prefab>) {
    return {FieldKind::Template, p};
  } else if constexpr (std::is_same_v<T, Sprite>) {
    return {FieldKind::Sprite, p};
  } else if constexpr (std::is_same_v<T, std::shared_ptr<Material>>) {
    return {FieldKind::Material, p};
  } else if constexpr (std::is_same_v<T, std::shared_ptr<Mesh>>) {
    return {FieldKind::Mesh, p};
  } else if constexpr (IsRef<T>::value) {
    return {FieldKind::Ref, p, &REF_OPS<typename IsRef<T>::Target>};
  } else if constexpr (IsVector<T>::value) {
    static_assert(!std::is_same_v<typename IsVector<T>::Element, bool>,
                  "std::vector<bool> is not a field type (its elements are not addressable)");
    return {FieldKind::List, p, &LIST_OPS<T>};
  } else if constexpr (FieldRecord<T>) {
    return {FieldKind::Record, p, &RECORD_OPS<T>};
  } else {
    static_assert(ALWAYS_FALSE<T>, "not a supported field type");
  }
}

}  // namespace ml
