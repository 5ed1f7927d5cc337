#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Diagnostics.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

// One serialized field as the debug tools and the validator show it.
struct FieldEntry {
  std::string group;  // the Group() it was listed under, "" for none
  std::string name;
  FieldKind kind;
  std::string value;  // compact JSON text ("@Exit", "[1,0,0,1]", "\"Pink\"")
};

// Lists a component's (or record's) fields with their current values.
// References are shown relative to the component's root object.
std::vector<FieldEntry> InspectFields(Component& component);

// Sets one field from a JSON value, as content loading would; false (and
// the reason in `issues`) for an unknown name or a value that does not fit.
// Object references cannot be set this way.
bool SetField(Component& component, std::string_view name, const nlohmann::json& value, Diagnostics* issues = nullptr);

}  // namespace ml
