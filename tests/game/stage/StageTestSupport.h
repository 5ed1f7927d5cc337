#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/EngineComponents.h"
#include "engine/platform/Platform.h"
#include "engine/ui/FontLibrary.h"
#include "game/config/GameSetting.h"
#include "game/stage/BiomeGenerator.h"
#include "game/stage/StageComponents.h"
#include "tests/game/config/StorageTestSupport.h"

namespace ml::test {

// A content folder for stage tests: prefabs and materials written as JSON,
// every configuration record present (empty unless given), the registry
// loaded from it on Open().
class StageContent {
 public:
  StageContent() {
    RegisterEngineComponents();
    RegisterStageComponents();
    GameSetting::Unload();
    BiomeGenerator::ResetCurrentBiome();
  }
  ~StageContent() {
    GameSetting::Unload();
    assets_.reset();
    BiomeGenerator::ResetCurrentBiome();
  }

  void Prefab(std::string_view name, std::string_view json) {
    WriteText(folder_.Root() / "prefabs" / (std::string(name) + ".json"), json);
  }
  void Material(std::string_view name, std::string_view json) {
    WriteText(folder_.Root() / "materials" / (std::string(name) + ".json"), json);
  }
  void Config(std::string_view name, std::string json) { configs_.emplace_back(name, std::move(json)); }

  // Writes the records and (re)loads the registry from a fresh database;
  // false when it does not load.
  bool Open() {
    GameSetting::Unload();
    assets_.reset();
    for (const char* name : {"GeneralSetting", "LevelSetting", "LevelSettingCreative", "BiomeSetting",
                             "CharacterSetting", "CharacterSettingCreative", "CountrySetting", "SkinSetting",
                             "SkinSettingCreative", "IncrementalsSetting", "IncrementalsSettingCreative"}) {
      std::string json = "{}";
      for (const auto& [n, j] : configs_)
        if (n == name) json = j;
      folder_.Config(name, json);
    }
    WriteStartFiles();
    assets_ = std::make_unique<Assets>(folder_.Root());
    return GameSetting::LoadSettings();
  }
  const std::filesystem::path& Root() const { return folder_.Root(); }

 private:
  // What the game reads at start, so that a folder with sound pieces
  // passes every content rule.
  void WriteStartFiles() {
    for (const char* scene : {"Launch", "Main", "Main_Creative"})
      WriteText(folder_.Root() / "scenes" / (std::string(scene) + ".json"),
                "{\"name\": \"" + std::string(scene) + "\", \"objects\": []}");
    WriteText(folder_.Root() / "locale/Languages.json", R"({"languages": ["English"]})");
    WriteText(folder_.Root() / "locale/English.json", R"({"code": "en", "terms": {}})");
    const Platform* platform = Platform::CurrentOrNull();
    if (!platform) return;
    const std::string font = FontLibrary::RelativePathOf(FontLibrary::DEFAULT_FONT);
    std::filesystem::create_directories(folder_.Root() / "fonts");
    std::filesystem::copy_file(platform->AssetDir() / font, folder_.Root() / font,
                               std::filesystem::copy_options::overwrite_existing);
  }

  TempAssets folder_;
  std::unique_ptr<Assets> assets_;
  std::vector<std::pair<std::string, std::string>> configs_;
};

}  // namespace ml::test
