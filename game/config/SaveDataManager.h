#pragma once
#include <optional>
#include <string_view>

#include "engine/platform/SaveSerializer.h"
#include "game/config/PresetSaveData.h"
#include "game/config/SaveData.h"
#include "game/core/SceneSingleton.h"

namespace ml {

// Owns the live save record and the debug presets for the whole process.
// Storage is touched only by these operations; the record is written when
// the application is paused or quits, and by the main-scene reload.
class SaveDataManager : public SceneSingleton<SaveDataManager> {
 public:
  static constexpr std::string_view SaveDataKey = "SaveData";
  static constexpr std::string_view PresetSaveDataKey = "PresetSaveData";

  SaveData& Data() { return _saveData; }
  PresetSaveData& PresetData() { return _presetSaveData; }

  void Load();
  void Save();
  // Removes the stored record; the live one stays as it is.
  void DeleteAll();
  void LoadPresetData();
  void SavePresetData();
  void DeleteAllPresetData();

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void WriteAtExit();
  // One store for the process, so the file is parsed once and not at every write.
  SaveSerializer& Store();

  SaveData _saveData;
  PresetSaveData _presetSaveData;
  std::optional<SaveSerializer> store_;
};

}  // namespace ml
