#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"

namespace ml {

class SavePropertyVisitor;

// A record the save serializer can store: it lists its properties once, by
// name, and the same list serves writing and reading.
//   void SaveProperties(SavePropertyVisitor& p) { p("ClearCount", ClearCount); }
template <class T>
concept SaveRecord = requires(T& record, SavePropertyVisitor& visitor) {
  record.SaveProperties(visitor);
};

// Writes a record's properties into a JSON object, or reads them back. On
// reading, a property that is missing or holds a value of another type (or
// outside its range) keeps the value already in the record, and the names
// of those that were stored but unusable are collected; stored names the
// record does not list are never looked at. The JSON itself is only handled in the .cpp, so that
// the records' headers stay light.
class SavePropertyVisitor {
 public:
  using Json = nlohmann::ordered_json;
  enum class Mode { Write, Read };

  // `unusable`, when given, gathers the names of stored values a read could not use.
  SavePropertyVisitor(Mode mode, Json& object, std::vector<std::string>* unusable = nullptr)
      : mode_(mode), object_(object), unusable_(unusable) {}
  bool IsReading() const { return mode_ == Mode::Read; }

  void operator()(std::string_view name, int32_t& value);
  // A stored value outside [min, max] reads as unusable.
  void operator()(std::string_view name, int32_t& value, int32_t min, int32_t max);
  void operator()(std::string_view name, bool& value);
  void operator()(std::string_view name, float& value);
  void operator()(std::string_view name, std::string& value);
  void operator()(std::string_view name, Color& value);
  void operator()(std::string_view name, std::vector<int32_t>& value);
  void operator()(std::string_view name, std::vector<std::string>& value);

  template <SaveRecord T>
  void operator()(std::string_view name, T& record);
  template <SaveRecord T>
  void operator()(std::string_view name, std::map<std::string, T>& records);

  // Value codecs; Decode leaves `out` alone and returns false on a type mismatch.
  static Json Encode(int32_t v);
  static Json Encode(bool v);
  static Json Encode(float v);
  static Json Encode(const std::string& v);
  static Json Encode(const Color& v);
  static Json Encode(const std::vector<int32_t>& v);
  static Json Encode(const std::vector<std::string>& v);
  static bool Decode(const Json& j, int32_t& out);
  static bool Decode(const Json& j, bool& out);
  static bool Decode(const Json& j, float& out);
  static bool Decode(const Json& j, std::string& out);
  static bool Decode(const Json& j, Color& out);
  static bool Decode(const Json& j, std::vector<int32_t>& out);
  static bool Decode(const Json& j, std::vector<std::string>& out);

 private:
  using Visit = std::function<void(SavePropertyVisitor&)>;
  using VisitEntry = std::function<void(const std::string& key, SavePropertyVisitor&)>;

  template <class V>
  void Scalar(std::string_view name, V& value);
  // Writing: `visit` fills a new object stored under `name`. Reading: `visit`
  // reads from the object stored there; nothing happens when there is none.
  void Nested(std::string_view name, const Visit& visit);
  // Reading a map: `visit` runs once per stored entry that is an object;
  // false when `name` holds no object at all.
  bool ReadEntries(std::string_view name, const VisitEntry& visit);
  const Json* Find(std::string_view name) const;
  void Unusable(std::string_view name);

  Mode mode_;
  Json& object_;
  std::vector<std::string>* unusable_;
};

template <SaveRecord T>
void SavePropertyVisitor::operator()(std::string_view name, T& record) {
  Nested(name, [&record](SavePropertyVisitor& inner) { record.SaveProperties(inner); });
}

template <SaveRecord T>
void SavePropertyVisitor::operator()(std::string_view name, std::map<std::string, T>& records) {
  if (mode_ == Mode::Write) {
    Nested(name, [&records](SavePropertyVisitor& entries) {
      for (auto& [key, record] : records) entries(key, record);
    });
    return;
  }
  // Entries start from a default record; an entry that is not an object is dropped.
  std::map<std::string, T> loaded;
  const bool stored = ReadEntries(name, [&loaded](const std::string& key, SavePropertyVisitor& entry) {
    T record{};
    record.SaveProperties(entry);
    loaded.emplace(key, std::move(record));
  });
  if (stored) records = std::move(loaded);
}

}  // namespace ml
