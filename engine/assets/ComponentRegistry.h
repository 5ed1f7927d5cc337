#pragma once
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

  static void Register(std::string name, std::type_index type, Factory factory);
  // Null when the name is not registered.
  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
  static bool Has(std::type_index type);
  // Registered name of a type ("" when not registered).
  static std::string_view NameOf(std::type_index type);
  // Every registered name, sorted.
  static std::vector<std::string> Names();
};

// Makes T loadable from content under `name` (also its ComponentTypes name).
// Registering the same type or name again replaces the earlier entry.
template <class T>
void RegisterComponent(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
  static_assert(std::is_default_constructible_v<T>, "registered components need a default constructor");
  ComponentRegistry::Register(std::move(name), typeid(T),
                              [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
}

}  // namespace ml
