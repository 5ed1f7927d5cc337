// The preferences file: every stored key read in each type, then a change
// written and the file read again; each key reads back the same.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/BoundedJson.h"
#include "engine/platform/Preferences.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

namespace fs = std::filesystem;

struct Reading {
  bool has = false;
  int asInt = 0;
  float asFloat = 0;
  std::string asString;
  bool operator==(const Reading& o) const {
    return has == o.has && asInt == o.asInt && std::memcmp(&asFloat, &o.asFloat, sizeof asFloat) == 0 &&
           asString == o.asString;
  }
};

Reading Read(const ml::Preferences& prefs, const std::string& key) {
  return {prefs.HasKey(key), prefs.GetInt(key, -7), prefs.GetFloat(key, -7.5f), prefs.GetString(key, "none")};
}

// The top-level keys of the input, when it is an object at all.
std::vector<std::string> KeysOf(const uint8_t* data, size_t size) {
  nlohmann::json j;
  std::string error;
  std::vector<std::string> keys;
  if (ml::ParseBoundedJson(std::string_view(reinterpret_cast<const char*>(data), size), j, error) && j.is_object())
    for (const auto& item : j.items()) keys.push_back(item.key());
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = ml::fuzz::FreshDir("prefs");
  ml::fuzz::QuietPlatform(dir);
  const fs::path file = dir / std::string(ml::Preferences::DEFAULT_FILE_NAME);
  ml::fuzz::WriteBytes(file, data, size);
  const std::vector<std::string> keys = KeysOf(data, size);

  ml::Preferences prefs(file);
  std::vector<Reading> before;
  for (const std::string& key : keys) before.push_back(Read(prefs, key));
  prefs.SetInt("fuzz.written", 1);
  ml::fuzz::Require(prefs.Save(), "the preferences are written");

  const ml::Preferences again(file);
  for (size_t i = 0; i < keys.size(); ++i)
    ml::fuzz::Require(keys[i] == "fuzz.written" || Read(again, keys[i]) == before[i], "a key reads back the same");
  ml::fuzz::Require(again.GetInt("fuzz.written") == 1, "the change was kept");
  return 0;
}
