/*
 * Holds the name tables behind enum fields and the display names of field kinds. EnumInfo splits a
 * comma-separated list of names once, when constructed, and both lookups then search the resulting
 * entries in order.
 */
#include "engine/assets/FieldVisitor.h"

namespace ml {
namespace {

// Removes the spaces, tabs and newlines that surround names when the list is spread over several
// lines.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

EnumInfo::EnumInfo(std::string_view typeName, std::string_view text, std::vector<int64_t> values)
    : typeName_(typeName) {
  size_t i = 0;
  // Names and values are paired by position: "Idle, Run" with {0, 5} gives Idle = 0 and Run = 5.
  // The shorter side ends the loop, so surplus names or values are dropped.
  while (!text.empty() && i < values.size()) {
    const size_t comma = text.find(',');
    // Without a comma, substr takes all the remaining text, which is the last name.
    entries_.push_back({Trim(text.substr(0, comma)), values[i++]});
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
}

// The match is exact, including case.
std::optional<int64_t> EnumInfo::ValueOf(std::string_view name) const {
  for (const EnumEntry& e : entries_)
    if (e.name == name) return e.value;
  return std::nullopt;
}

// When two names share a value, the one listed first is returned; an unknown value gives an empty
// view.
std::string_view EnumInfo::NameOf(int64_t value) const {
  for (const EnumEntry& e : entries_)
    if (e.value == value) return e.name;
  return {};
}

std::string_view FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int32: return "int";
    case FieldKind::Int64: return "int64";
    case FieldKind::UInt32: return "uint";
    case FieldKind::Float: return "float";
    case FieldKind::Double: return "double";
    case FieldKind::String: return "string";
    case FieldKind::Enum: return "enum";
    case FieldKind::Vec2: return "Vec2";
    case FieldKind::Vec3: return "Vec3";
    case FieldKind::Vec4: return "Vec4";
    case FieldKind::Quat: return "Quat";
    case FieldKind::Color: return "Color";
    case FieldKind::List: return "list";
    case FieldKind::Record: return "record";
    case FieldKind::Ref: return "reference";
    case FieldKind::Template: return "template";
    case FieldKind::Material: return "material";
    case FieldKind::Sprite: return "sprite";
    case FieldKind::Mesh: return "mesh";
  }
  // Reached only by a value outside the cases above.
  return "?";
}

}  // namespace ml
