#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/SavePropertyVisitor.h"
#include "game/config/DebugSettings.h"

namespace ml {

// The named debug presets and which one is current.
struct PresetSaveData {
  std::map<std::string, DebugSettings> DebugSettingPresets;
  std::string CurrentPresetName = "Default";

  // A copy of the preset; a name that is not stored yields a fresh record.
  DebugSettings GetDebugPreset(std::string_view presetName) const;
  // Stores a copy, replacing a preset of the same name.
  void AddDebugPreset(std::string_view presetName, const DebugSettings& settings);
  // A name that is not stored changes nothing.
  void DeleteDebugPreset(std::string_view presetName);

  void SaveProperties(SavePropertyVisitor& p);
};

}  // namespace ml
