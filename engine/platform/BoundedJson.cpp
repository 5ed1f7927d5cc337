/*
 * Parses JSON text only after a flat scan, which uses a counter instead of recursion, has shown
 * that its brackets nest within the limit. Both ParseBoundedJson overloads share one template,
 * which signals failure by a false return, a message and a discarded value, not by an exception.
 */
#include "engine/platform/BoundedJson.h"

#include <nlohmann/json.hpp>

namespace ml {
namespace {

template <class Json>
bool Parse(std::string_view text, Json& out, std::string& error) {
  if (JsonNestsDeeperThan(text)) {
    error = TooDeepMessage();
    out = Json(Json::value_t::discarded);
    return false;
  }
  out = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!out.is_discarded()) return true;
  error = "not valid JSON";
  return false;
}

}  // namespace

bool JsonNestsDeeperThan(std::string_view text, size_t limit) {
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is stepped over, so an escaped quote does not end the
      // string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 2, "[[]]" passes, while the third bracket of "[[[" makes depth 3 and
      // returns true.
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Depth is unsigned: without the test for zero, a stray closing bracket would wrap it to a
      // huge value.
      --depth;
    }
  }
  return false;
}

bool ParseBoundedJson(std::string_view text, nlohmann::json& out, std::string& error) {
  return Parse(text, out, error);
}

bool ParseBoundedJson(std::string_view text, nlohmann::ordered_json& out, std::string& error) {
  return Parse(text, out, error);
}

std::string TooDeepMessage(size_t limit) { return "nested deeper than " + std::to_string(limit) + " levels"; }

}  // namespace ml
