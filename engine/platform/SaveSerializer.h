#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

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
// reading, a property that is missing or holds a value of another type keeps
// the value already in the record; stored names the record does not list
// are never looked at.
class SavePropertyVisitor {
 public:
  using Json = nlohmann::ordered_json;
  enum class Mode { Write, Read };

  SavePropertyVisitor(Mode mode, Json& object) : mode_(mode), object_(object) {}
  bool IsReading() const { return mode_ == Mode::Read; }

  void operator()(std::string_view name, int32_t& value) { Scalar(name, value); }
  void operator()(std::string_view name, bool& value) { Scalar(name, value); }
  void operator()(std::string_view name, float& value) { Scalar(name, value); }
  void operator()(std::string_view name, std::string& value) { Scalar(name, value); }
  void operator()(std::string_view name, Color& value) { Scalar(name, value); }
  void operator()(std::string_view name, std::vector<int32_t>& value) { Scalar(name, value); }
  void operator()(std::string_view name, std::vector<std::string>& value) { Scalar(name, value); }

  template <SaveRecord T>
  void operator()(std::string_view name, T& record);
  template <SaveRecord T>
  void operator()(std::string_view name, std::map<std::string, T>& records);

  // Value codecs; Decode leaves `out` alone and returns false on a type mismatch.
  static Json Encode(int32_t v) { return v; }
  static Json Encode(bool v) { return v; }
  static Json Encode(float v) { return v; }
  static Json Encode(const std::string& v) { return v; }
  static Json Encode(const Color& v);
  static Json Encode(const std::vector<int32_t>& v) { return v; }
  static Json Encode(const std::vector<std::string>& v) { return v; }
  static bool Decode(const Json& j, int32_t& out);
  static bool Decode(const Json& j, bool& out);
  static bool Decode(const Json& j, float& out);
  static bool Decode(const Json& j, std::string& out);
  static bool Decode(const Json& j, Color& out);
  static bool Decode(const Json& j, std::vector<int32_t>& out);
  static bool Decode(const Json& j, std::vector<std::string>& out);

 private:
  template <class V>
  void Scalar(std::string_view name, V& value) {
    if (mode_ == Mode::Write) {
      object_[std::string(name)] = Encode(value);
      return;
    }
    if (const Json* stored = Find(name)) {
      V decoded{};
      if (Decode(*stored, decoded)) value = std::move(decoded);
    }
  }
  const Json* Find(std::string_view name) const;

  Mode mode_;
  Json& object_;
};

template <SaveRecord T>
void SavePropertyVisitor::operator()(std::string_view name, T& record) {
  if (mode_ == Mode::Write) {
    Json nested = Json::object();
    SavePropertyVisitor inner(Mode::Write, nested);
    record.SaveProperties(inner);
    object_[std::string(name)] = std::move(nested);
    return;
  }
  const Json* stored = Find(name);
  if (!stored || !stored->is_object()) return;
  Json copy = *stored;
  SavePropertyVisitor inner(Mode::Read, copy);
  record.SaveProperties(inner);
}

template <SaveRecord T>
void SavePropertyVisitor::operator()(std::string_view name, std::map<std::string, T>& records) {
  if (mode_ == Mode::Write) {
    Json nested = Json::object();
    for (auto& [key, record] : records) {
      SavePropertyVisitor entry(Mode::Write, nested);
      entry(key, record);
    }
    object_[std::string(name)] = std::move(nested);
    return;
  }
  const Json* stored = Find(name);
  if (!stored || !stored->is_object()) return;
  // Entries start from a default record; an entry that is not an object is dropped.
  std::map<std::string, T> loaded;
  Json copy = *stored;
  SavePropertyVisitor entries(Mode::Read, copy);
  for (const auto& item : stored->items()) {
    if (!item.value().is_object()) continue;
    T record{};
    entries(item.key(), record);
    loaded.emplace(item.key(), std::move(record));
  }
  records = std::move(loaded);
}

// The key-value save store: one JSON file (by default "save.json" in the
// platform's data folder) holding one object per key. Nothing is cached, so
// every call sees what is on storage. Writes replace the file atomically.
// A file that is not JSON is moved aside (never overwritten) and reads as
// empty; a key whose record is not an object reads as missing, after the
// file has been copied aside.
class SaveSerializer {
 public:
  using Json = nlohmann::ordered_json;
  static constexpr std::string_view DEFAULT_FILE_NAME = "save.json";

  // The default file in Platform::Current().DataDir().
  SaveSerializer();
  explicit SaveSerializer(std::filesystem::path file);

  const std::filesystem::path& File() const { return file_; }

  template <SaveRecord T>
  bool Save(std::string_view key, const T& record) {
    T copy = record;
    Json object = Json::object();
    SavePropertyVisitor writer(SavePropertyVisitor::Mode::Write, object);
    copy.SaveProperties(writer);
    return SaveObject(key, std::move(object));
  }

  // A fresh `defaultValue` with every stored property assigned over it.
  template <SaveRecord T>
  T Load(std::string_view key, T defaultValue) {
    std::optional<Json> object = LoadObject(key);
    if (!object) return defaultValue;
    SavePropertyVisitor reader(SavePropertyVisitor::Mode::Read, *object);
    defaultValue.SaveProperties(reader);
    return defaultValue;
  }

  bool HasKey(std::string_view key);
  bool DeleteKey(std::string_view key);
  // Removes the file, and with it every key.
  bool DeleteAll();

  bool SaveObject(std::string_view key, Json object);
  std::optional<Json> LoadObject(std::string_view key);

  // Replaces `path` with `bytes`: a temporary file beside it is written,
  // flushed and synced, then renamed over the old one, so a failure at any
  // step leaves the previous file as it was.
  static bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
  // A name beside `path` that no file has yet: "<name>.bad", "<name>.bad.1", ...
  static std::filesystem::path BackupPath(const std::filesystem::path& path);
  // Reads a whole file; nullopt if it cannot be read.
  static std::optional<std::string> ReadFile(const std::filesystem::path& path);

 private:
  // nullopt when the file exists but cannot be read (so a write would lose it).
  std::optional<Json> ReadDocument();
  bool WriteDocument(const Json& document);
  void SetAside(bool keepOriginal, std::string_view reason);

  std::filesystem::path file_;
};

}  // namespace ml
