#include "game/config/SaveDataManager.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/SaveSerializer.h"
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
  _saveData = SaveSerializer().Load(SaveDataKey, SaveData{});
}

void SaveDataManager::Save() {
  Logger::Info("SaveDataManager: Save Data");
  SaveSerializer().Save(SaveDataKey, _saveData);
}

void SaveDataManager::DeleteAll() {
  Logger::Info("SaveDataManager: Delete Data");
  SaveSerializer().DeleteKey(SaveDataKey);
}

void SaveDataManager::LoadPresetData() {
  Logger::Info("SaveDataManager: Load Preset Data");
  _presetSaveData = SaveSerializer().Load(PresetSaveDataKey, PresetSaveData{});
}

void SaveDataManager::SavePresetData() {
  Logger::Info("SaveDataManager: Save Preset Data");
  SaveSerializer().Save(PresetSaveDataKey, _presetSaveData);
}

void SaveDataManager::DeleteAllPresetData() {
  Logger::Info("SaveDataManager: Delete All Preset Data");
  SaveSerializer().DeleteKey(PresetSaveDataKey);
}

void SaveDataManager::OnApplicationPause(bool paused) {
  if (paused) WriteAtExit();
}

void SaveDataManager::OnApplicationQuit() { WriteAtExit(); }

// The process may end without another chance, so the preferences go too.
void SaveDataManager::WriteAtExit() {
  if (!IsKeptInstance()) return;
  Save();
  Preferences::Current().Save();
}

}  // namespace ml
