#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace ml {

// The engine's small key-value preference store ("prefs.json" beside the
// save file). Values live in memory and reach storage on Save(); a value
// read with another type than it was set with reads as the default.
class Preferences {
 public:
  static constexpr std::string_view DEFAULT_FILE_NAME = "prefs.json";

  explicit Preferences(std::filesystem::path file);
  ~Preferences();
  Preferences(Preferences&&) noexcept;
  Preferences& operator=(Preferences&&) noexcept;

  // The store in the current platform's data folder; made again when the
  // current platform's data folder changes.
  static Preferences& Current();

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  // Wipes every entry, in memory and on storage at once.
  void DeleteAll();
  // Writes the entries if they changed since the last write.
  bool Save();

  const std::filesystem::path& File() const { return file_; }

 private:
  using Json = nlohmann::ordered_json;
  void Load();
  const Json* Find(std::string_view key) const;
  void Set(std::string_view key, Json value);

  std::filesystem::path file_;
  // Behind a pointer so that this header needs only the JSON declarations.
  std::unique_ptr<Json> values_;
  bool dirty_ = false;
};

}  // namespace ml
