/*
 * Splits the comma-separated member list of an enum into names, pairs each with the value at the
 * same position, and answers lookups either way by a linear scan. Names are views into the given
 * text, which must outlive the table.
 */
#include "engine/reflect/EnumNames.h"

namespace ml {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

EnumInfo::EnumInfo(std::string_view typeName, std::string_view text, std::vector<int64_t> values)
    : typeName_(typeName) {
  size_t i = 0;
  while (!text.empty() && i < values.size()) {
    const size_t comma = text.find(',');
    entries_.push_back({Trim(text.substr(0, comma)), values[i++]});
    // Without a comma, substr(0, npos) has taken the last name, and emptying text ends the loop.
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name) const {
  for (const EnumEntry& e : entries_)
    if (e.name == name) return e.value;
  return std::nullopt;
}

std::string_view EnumInfo::NameOf(int64_t value) const {
  // When two members share a value, the one listed first gives the name.
  for (const EnumEntry& e : entries_)
    if (e.value == value) return e.name;
  return {};
}

}  // namespace ml
