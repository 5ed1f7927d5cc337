#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/SavePropertyVisitor.h"

namespace ml {

// The key-value save store: one JSON file (by default "save.json" in the
// platform's data folder) holding one object per key. The parsed file is
// kept while the file on storage stays the one it was read from or last
// written as, so a big file is parsed once, yet every call sees what is on
// storage. Writes replace the file atomically; a failed write is reported
// to the platform. A file that is not JSON is moved aside (never
// overwritten) and reads as empty; a key whose record is not an object
// reads as missing, and a record with values the reader could not use
// loads their defaults, each after the file has been copied aside.
class SaveSerializer {
 public:
  using Json = nlohmann::ordered_json;
  static constexpr std::string_view DEFAULT_FILE_NAME = "save.json";
  // Beyond this a file's unknown keys are dropped by DropUnknownKeys.
  static constexpr uintmax_t MAX_UNKNOWN_KEYS_FILE_BYTES = 1u << 20;

  // The default file in Platform::Current().DataDir().
  SaveSerializer();
  explicit SaveSerializer(std::filesystem::path file);
  ~SaveSerializer();
  SaveSerializer(SaveSerializer&&) noexcept;
  SaveSerializer& operator=(SaveSerializer&&) noexcept;

  const std::filesystem::path& File() const { return file_; }

  template <SaveRecord T>
  bool Save(std::string_view key, const T& record) {
    T copy = record;
    return SaveWith(key, [&copy](SavePropertyVisitor& writer) { copy.SaveProperties(writer); });
  }

  // A fresh `defaultValue` with every stored property assigned over it.
  template <SaveRecord T>
  T Load(std::string_view key, T defaultValue) {
    LoadWith(key, [&defaultValue](SavePropertyVisitor& reader) { defaultValue.SaveProperties(reader); });
    return defaultValue;
  }

  // In a file over MAX_UNKNOWN_KEYS_FILE_BYTES, the top-level keys not in
  // `known` are dropped (from the next write on), after the file has been
  // copied aside; true when any were.
  bool DropUnknownKeys(std::initializer_list<std::string_view> known);

  bool HasKey(std::string_view key);
  bool DeleteKey(std::string_view key);
  // Removes the file, and with it every key.
  bool DeleteAll();

  // Callers of these two need <nlohmann/json.hpp>.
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
  using Visit = std::function<void(SavePropertyVisitor&)>;
  // The record's properties written by `visit` into a new object under `key`.
  bool SaveWith(std::string_view key, const Visit& visit);
  // `visit` reads the object under `key`; nothing happens when there is none.
  void LoadWith(std::string_view key, const Visit& visit);
  // The parsed file, or null when it exists but cannot be read (so a write
  // would lose it). Valid until the next call.
  Json* ReadDocument();
  bool WriteDocument();
  void SetAside(bool keepOriginal, std::string_view reason, std::string_view outcome = "started from defaults");
  // What identifies the file's version on storage.
  struct Stamp {
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::optional<Stamp> CurrentStamp() const;

  std::filesystem::path file_;
  std::unique_ptr<Json> document_;
  std::optional<Stamp> documentStamp_;
};

}  // namespace ml
