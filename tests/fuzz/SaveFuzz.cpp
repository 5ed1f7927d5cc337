// The save file as the game loads it at start: the progress record and the
// debug presets, then the write the game makes next. Whatever the file held,
// loading never crashes, the write succeeds, and reading that write back
// gives the very records that were written, without setting anything aside.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/SaveSerializer.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/config/PresetSaveData.h"
#include "game/config/SaveData.h"
#include "game/config/SaveDataManager.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

namespace fs = std::filesystem;
using ml::SaveDataManager;
using Json = nlohmann::ordered_json;

template <class T>
Json Written(T record) {
  Json object = Json::object();
  ml::SavePropertyVisitor writer(ml::SavePropertyVisitor::Mode::Write, object);
  record.SaveProperties(writer);
  return object;
}

size_t FilesIn(const fs::path& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = ml::fuzz::FreshDir("save");
  ml::HeadlessPlatform& platform = ml::fuzz::QuietPlatform(dir);
  const fs::path file = dir / std::string(ml::SaveSerializer::DEFAULT_FILE_NAME);
  ml::fuzz::WriteBytes(file, data, size);

  ml::SaveSerializer store(file);
  const ml::SaveData progress = store.Load(SaveDataManager::SaveDataKey, ml::SaveData{});
  const ml::PresetSaveData presets = store.Load(SaveDataManager::PresetSaveDataKey, ml::PresetSaveData{});
  store.DropUnknownKeys({SaveDataManager::SaveDataKey, SaveDataManager::PresetSaveDataKey});
  ml::fuzz::Require(store.Save(SaveDataManager::SaveDataKey, progress), "the progress is written");
  ml::fuzz::Require(store.Save(SaveDataManager::PresetSaveDataKey, presets), "the presets are written");

  const size_t filesBefore = FilesIn(dir);
  ml::SaveSerializer reloaded(file);
  const ml::SaveData progressAgain = reloaded.Load(SaveDataManager::SaveDataKey, ml::SaveData{});
  const ml::PresetSaveData presetsAgain = reloaded.Load(SaveDataManager::PresetSaveDataKey, ml::PresetSaveData{});
  ml::fuzz::Require(Written(progress) == Written(progressAgain), "the progress reads back as written");
  ml::fuzz::Require(Written(presets) == Written(presetsAgain), "the presets read back as written");
  ml::fuzz::Require(FilesIn(dir) == filesBefore, "a file the game wrote is never set aside");
  ml::fuzz::Require(platform.StorageFailures() == 0, "no write failed");
  return 0;
}
