/*
 * Holds one process-wide map from type to name; setting a type again replaces its name.
 */
#include "engine/core/ComponentTypes.h"

#include <unordered_map>

namespace ml {
namespace {
std::unordered_map<std::type_index, std::string>& Names() {
  static std::unordered_map<std::type_index, std::string> names;
  return names;
}
}  // namespace

void ComponentTypes::SetName(std::type_index type, std::string name) { Names()[type] = std::move(name); }

std::string_view ComponentTypes::NameOf(std::type_index type) {
  auto it = Names().find(type);
  // The view points into the map's string; an unnamed type gives an empty view.
  return it == Names().end() ? std::string_view{} : std::string_view{it->second};
}

}  // namespace ml
