/*
 * Moves named fields between C++ values and a JSON object, in the direction set by mode_, so one
 * visit function serves both saving and loading. Writing encodes each value under its name;
 * reading finds the name, decodes it with a type check and assigns only on success. A missing
 * field keeps the value the caller already had, and one that cannot be used keeps it too but is
 * added to the unusable_ list. Nested and ReadEntries repeat this through inner visitors.
 */
#include "engine/platform/SavePropertyVisitor.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace ml {

// Decodes into a temporary, so a stored value of the wrong type cannot leave the caller's value
// half changed. A name that is not stored is no fault and is not reported.
template <class V>
void SavePropertyVisitor::Scalar(std::string_view name, V& value) {
  if (mode_ == Mode::Write) {
    object_[std::string(name)] = Encode(value);
    return;
  }
  if (const Json* stored = Find(name)) {
    V decoded{};
    if (Decode(*stored, decoded)) {
      value = std::move(decoded);
    } else {
      Unusable(name);
    }
  }
}

void SavePropertyVisitor::Unusable(std::string_view name) {
  // The list is optional: with a null pointer, unusable fields are skipped silently.
  if (unusable_) unusable_->emplace_back(name);
}

// The bounds, both inclusive, apply to reading only; a write stores the value as it is. With
// bounds 1 to 10, a stored 11 is reported and the value stays unchanged, not clamped to 10.
void SavePropertyVisitor::operator()(std::string_view name, int32_t& value, int32_t min, int32_t max) {
  if (mode_ == Mode::Write) {
    Scalar(name, value);
    return;
  }
  const Json* stored = Find(name);
  if (!stored) return;
  int32_t decoded = 0;
  if (Decode(*stored, decoded) && decoded >= min && decoded <= max) {
    value = decoded;
  } else {
    Unusable(name);
  }
}

void SavePropertyVisitor::operator()(std::string_view name, int32_t& value) { Scalar(name, value); }
void SavePropertyVisitor::operator()(std::string_view name, bool& value) { Scalar(name, value); }
void SavePropertyVisitor::operator()(std::string_view name, float& value) { Scalar(name, value); }
void SavePropertyVisitor::operator()(std::string_view name, std::string& value) { Scalar(name, value); }
void SavePropertyVisitor::operator()(std::string_view name, Color& value) { Scalar(name, value); }
void SavePropertyVisitor::operator()(std::string_view name, std::vector<int32_t>& value) { Scalar(name, value); }
void SavePropertyVisitor::operator()(std::string_view name, std::vector<std::string>& value) { Scalar(name, value); }

void SavePropertyVisitor::Nested(std::string_view name, const Visit& visit) {
  if (mode_ == Mode::Write) {
    Json nested = Json::object();
    // The inner visitor fills nested by reference, so nested may be moved into the parent only
    // after visit returns.
    SavePropertyVisitor inner(Mode::Write, nested);
    visit(inner);
    object_[std::string(name)] = std::move(nested);
    return;
  }
  const Json* stored = Find(name);
  if (!stored) return;
  if (!stored->is_object()) {
    Unusable(name);
    return;
  }
  // The stored value is const here, so the inner visitor gets a copy of its own.
  Json copy = *stored;
  // Shares the outer list, so faults inside are collected there under the inner field's name
  // alone.
  SavePropertyVisitor inner(Mode::Read, copy, unusable_);
  visit(inner);
}

// For objects whose keys are data: visit runs once per entry with its key. False means the name is
// missing or is not an object, so an empty object still returns true, without a visit.
bool SavePropertyVisitor::ReadEntries(std::string_view name, const VisitEntry& visit) {
  const Json* stored = Find(name);
  if (!stored) return false;
  if (!stored->is_object()) {
    Unusable(name);
    return false;
  }
  for (const auto& item : stored->items()) {
    if (!item.value().is_object()) {
      // One bad entry is reported as "name/key" and skipped; the others are still visited.
      Unusable(std::string(name) + "/" + item.key());
      continue;
    }
    Json copy = item.value();
    SavePropertyVisitor entry(Mode::Read, copy, unusable_);
    visit(item.key(), entry);
  }
  return true;
}

const SavePropertyVisitor::Json* SavePropertyVisitor::Find(std::string_view name) const {
  const auto it = object_.find(std::string(name));
  return it == object_.end() ? nullptr : &*it;
}

// The parameter type decides the JSON type stored, so a bool becomes a boolean and an int32_t an
// integer, as the matching Decode expects.
SavePropertyVisitor::Json SavePropertyVisitor::Encode(int32_t v) { return v; }
SavePropertyVisitor::Json SavePropertyVisitor::Encode(bool v) { return v; }
SavePropertyVisitor::Json SavePropertyVisitor::Encode(float v) { return v; }
SavePropertyVisitor::Json SavePropertyVisitor::Encode(const std::string& v) { return v; }
SavePropertyVisitor::Json SavePropertyVisitor::Encode(const std::vector<int32_t>& v) { return v; }
SavePropertyVisitor::Json SavePropertyVisitor::Encode(const std::vector<std::string>& v) { return v; }

SavePropertyVisitor::Json SavePropertyVisitor::Encode(const Color& v) {
  Json j = Json::object();
  j["r"] = v.r;
  j["g"] = v.g;
  j["b"] = v.b;
  j["a"] = v.a;
  return j;
}

bool SavePropertyVisitor::Decode(const Json& j, int32_t& out) {
  // Unsigned numbers are compared as uint64_t first: 18446744073709551615 read as int64_t would
  // turn into -1 and pass the range check.
  if (j.is_number_unsigned()) {
    const auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  // Floats are refused, even whole ones such as 3.0.
  if (!j.is_number_integer()) return false;
  const auto v = j.get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool SavePropertyVisitor::Decode(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

// Beyond float's range the value would read as infinity, which the next
// write stores as null: the stored number would be lost.
bool SavePropertyVisitor::Decode(const Json& j, float& out) {
  // Integers are accepted too, so a hand-written 1 reads as 1.0.
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  // Written as a negated test so that NaN, for which every comparison is false, is refused as
  // well; 1e39 fails by its size.
  if (!(std::abs(v) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(v);
  return true;
}

bool SavePropertyVisitor::Decode(const Json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

bool SavePropertyVisitor::Decode(const Json& j, Color& out) {
  if (!j.is_object()) return false;
  // Built in a local, so a bad blue channel does not leave out with a new red and green.
  Color c;
  float* channels[] = {&c.r, &c.g, &c.b, &c.a};
  // Must stay in step with channels, with alpha last, since index 3 is the one that may be absent.
  const char* names[] = {"r", "g", "b", "a"};
  for (int i = 0; i < 4; ++i) {
    const auto it = j.find(names[i]);
    if (it == j.end()) {
      if (i == 3) break;  // alpha may be left out: opaque
      return false;
    }
    if (!Decode(*it, *channels[i])) return false;
  }
  out = c;
  return true;
}

bool SavePropertyVisitor::Decode(const Json& j, std::vector<int32_t>& out) {
  if (!j.is_array()) return false;
  // All or nothing: in [1, 2, "x"] the last element fails the whole list and out keeps its
  // contents.
  std::vector<int32_t> values;
  values.reserve(j.size());
  for (const Json& e : j) {
    int32_t v = 0;
    if (!Decode(e, v)) return false;
    values.push_back(v);
  }
  out = std::move(values);
  return true;
}

bool SavePropertyVisitor::Decode(const Json& j, std::vector<std::string>& out) {
  if (!j.is_array()) return false;
  std::vector<std::string> values;
  values.reserve(j.size());
  for (const Json& e : j) {
    // As with integers, one element of another type refuses the whole list.
    if (!e.is_string()) return false;
    values.push_back(e.get<std::string>());
  }
  out = std::move(values);
  return true;
}

}  // namespace ml
