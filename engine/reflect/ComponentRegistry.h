#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentTypes.h"

namespace ml {

// Component types that content can name: created by name when a prefab or
// scene is read, cloned by Instantiate, listed by the debug tools and the
// validator. The table is process-wide, like the type names it fills in.
class ComponentRegistry {
 public:
  using Factory = std::unique_ptr<Component> (*)();
  // Copies every serialized field of `source` into `target` (both of the
  // registered type) without a field walk. Only for types whose fields
  // hold no references, since nothing is remapped.
  using FieldCopy = void (*)(const Component& source, Component& target);

  // What the registry knows of one type.
  struct TypeInfo {
    std::string name;
    Factory factory;
    // sizeof the type (0 when not given): a field found inside an object's
    // bytes is a member, so the cloner may read it after the visit.
    size_t size;
    FieldCopy copyFields;  // null: copied by a field walk
  };

  static void Register(std::string name, std::type_index type, Factory factory, size_t size = 0,
                       FieldCopy copyFields = nullptr);
  // Null when the name is not registered.
  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
  static bool Has(std::type_index type);
  // Registered name of a type ("" when not registered).
  static std::string_view NameOf(std::type_index type);
  // Null when the type is not registered. Valid until the type is
  // registered again.
  static const TypeInfo* Find(std::type_index type);
  // Every registered name, sorted.
  static std::vector<std::string> Names();
};

// A type whose serialized fields are plain values can copy them in one go:
//   void CopyFieldsFrom(const T& other);
// which must copy exactly what Fields() lists. Declared by T itself: one
// inherited from a base would miss the derived type's fields.
template <class T>
concept CopiesFieldsDirectly = std::is_same_v<decltype(&T::CopyFieldsFrom), void (T::*)(const T&)>;

// Makes T loadable from content under `name` (also its ComponentTypes name).
// Registering the same type or name again replaces the earlier entry.
template <class T>
void RegisterComponent(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
  static_assert(std::is_default_constructible_v<T>, "registered components need a default constructor");
  ComponentRegistry::FieldCopy copyFields = nullptr;
  if constexpr (CopiesFieldsDirectly<T>)
    copyFields = [](const Component& source, Component& target) {
      static_cast<T&>(target).CopyFieldsFrom(static_cast<const T&>(source));
    };
  ComponentRegistry::Register(
      std::move(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, sizeof(T),
      copyFields);
}

}  // namespace ml
