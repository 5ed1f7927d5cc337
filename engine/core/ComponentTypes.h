#pragma once
#include <string>
#include <string_view>
#include <typeindex>

namespace ml {

// Names of registered component types, so any component can tell its type
// name (the content registry fills this in).
class ComponentTypes {
 public:
  static void SetName(std::type_index type, std::string name);
  static std::string_view NameOf(std::type_index type);
};

}  // namespace ml
