/*
 * Edits the debug presets in memory and hands them to the store's visitor. Changes reach storage
 * through SaveDataManager::SavePresetData.
 */
#include "game/config/PresetSaveData.h"

#include "game/core/Logger.h"

namespace ml {

DebugSettings PresetSaveData::GetDebugPreset(std::string_view presetName) const {
  const auto it = DebugSettingPresets.find(std::string(presetName));
  return it == DebugSettingPresets.end() ? DebugSettings{} : it->second;
}

void PresetSaveData::AddDebugPreset(std::string_view presetName, const DebugSettings& settings) {
  DebugSettingPresets.insert_or_assign(std::string(presetName), settings);
  Logger::Info("Preset Added. Count->" + std::to_string(DebugSettingPresets.size()));
}

void PresetSaveData::DeleteDebugPreset(std::string_view presetName) {
  // CurrentPresetName stays as it is, even if it names the erased preset; GetDebugPreset then
  // returns a default record for it.
  DebugSettingPresets.erase(std::string(presetName));
}

void PresetSaveData::SaveProperties(SavePropertyVisitor& p) {
  p("DebugSettingPresets", DebugSettingPresets);
  p("CurrentPresetName", CurrentPresetName);
}

}  // namespace ml
