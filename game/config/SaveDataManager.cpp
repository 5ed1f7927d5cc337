/*
 * Moves the live save record and the debug presets between memory and one store, each under its
 * own key. Awake loads both; pause and quit write back the record, while presets wait for
 * SavePresetData.
 */
#include "game/config/SaveDataManager.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/core/Logger.h"

namespace ml {

void SaveDataManager::Awake() {
  SceneSingleton<SaveDataManager>::Awake();
  Load();
  // Presets persist across runs, so the debug window finds them again.
  LoadPresetData();
}

void SaveDataManager::Load() {
  Logger::Info("SaveDataManager: Load Data");
  _saveData = Store().Load(SaveDataKey, SaveData{});
  // Both keys must be listed, since the presets are read only after this call in Awake.
  Store().DropUnknownKeys({SaveDataKey, PresetSaveDataKey});
}

SaveSerializer& SaveDataManager::Store() {
  const auto file = Platform::Current().DataDir() / std::string(SaveSerializer::DEFAULT_FILE_NAME);
  // Opened on first use, and replaced if the data directory has changed since.
  if (!store_ || store_->File() != file) store_.emplace(file);
  return *store_;
}

void SaveDataManager::Save() {
  Logger::Info("SaveDataManager: Save Data");
  Store().Save(SaveDataKey, _saveData);
}

void SaveDataManager::DeleteAll() {
  Logger::Info("SaveDataManager: Delete Data");
  // The live record survives, so the next Save, for example on pause, stores it again.
  Store().DeleteKey(SaveDataKey);
}

void SaveDataManager::LoadPresetData() {
  Logger::Info("SaveDataManager: Load Preset Data");
  _presetSaveData = Store().Load(PresetSaveDataKey, PresetSaveData{});
}

void SaveDataManager::SavePresetData() {
  Logger::Info("SaveDataManager: Save Preset Data");
  Store().Save(PresetSaveDataKey, _presetSaveData);
}

void SaveDataManager::DeleteAllPresetData() {
  Logger::Info("SaveDataManager: Delete All Preset Data");
  Store().DeleteKey(PresetSaveDataKey);
}

void SaveDataManager::OnApplicationPause(bool paused) {
  if (paused) WriteAtExit();
}

void SaveDataManager::OnApplicationQuit() { WriteAtExit(); }

// The process may end without another chance, so the preferences go too.
void SaveDataManager::WriteAtExit() {
  // Another instance has its own _saveData, which would overwrite the kept one's progress.
  if (!IsKeptInstance()) return;
  Save();
  Preferences::Current().Save();
}

}  // namespace ml
