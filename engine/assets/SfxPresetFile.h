#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/audio/SfxPreset.h"
#include "engine/reflect/Diagnostics.h"

namespace ml {

class Assets;
class AudioSystem;

// The effect presets of assets/audio/: one JSON object per file, named by
// the file. A field that is unknown, of the wrong type or out of range is a
// load error naming the file and the field; such a preset is not played.
class SfxPresetFile {
 public:
  static constexpr const char* FOLDER = "audio";

  // False when the preset has a fault; each is added to `issues`.
  static bool Parse(const nlohmann::json& j, const std::string& file, SfxPreset& out, Diagnostics& issues);
  static bool Load(const std::filesystem::path& path, const std::string& file, SfxPreset& out, Diagnostics& issues);
  // Renders every good preset of the assets into `audio`, clip named by the
  // file ("coin_pick"); faults go to the assets' issues. The number loaded.
  static int LoadAll(Assets& assets, AudioSystem& audio);
  // Checks every preset of the folder (the validator); the number of files.
  static int CheckAll(Assets& assets, Diagnostics& issues);
};

}  // namespace ml
