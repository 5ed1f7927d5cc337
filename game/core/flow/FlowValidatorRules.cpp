/*
 * Registers three content checks with ValidatorRules, each a lambda that runs against a
 * ContentCheck. A missing scene or start file is reported as a fault, a missing sound only as a
 * warning. No rule stops at its first finding, so one run names each gap it meets.
 */
#include "game/core/flow/FlowValidatorRules.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/SfxPresetFile.h"
#include "engine/assets/ValidatorRules.h"
#include "engine/platform/Localization.h"
#include "engine/ui/FontLibrary.h"
#include "game/core/GameSounds.h"
#include "game/core/SceneNames.h"

namespace ml {

void RegisterFlowValidatorRules() {
  ValidatorRules::Add("scenes loaded by name", [](ContentCheck& check) {
    for (const char* name : {SceneNames::LAUNCH, SceneNames::MAIN, SceneNames::MAIN_CREATIVE}) {
      const auto& scenes = check.Scenes();
      const bool found = std::any_of(scenes.begin(), scenes.end(), [&](const auto& s) { return s.name == name; });
      if (!found)
        check.Fault("scenes/" + std::string(name) + ".json", "",
                    "missing or does not load: the game loads this scene by name");
    }
  });
  ValidatorRules::Add("files read at start", [](ContentCheck& check) {
    const std::string files[] = {"locale/" + std::string(Localization::LANGUAGES_FILE),
                                 FontLibrary::RelativePathOf(FontLibrary::DEFAULT_FONT)};
    for (const std::string& file : files) {
      // The error_code overload does not throw: a path that cannot be examined gives false and is
      // reported as missing.
      std::error_code ec;
      if (!std::filesystem::is_regular_file(check.GetAssets().PathOf(file), ec))
        check.Fault(file, "", "missing: the game reads this file at start");
    }
  });
  // A sound left out plays nothing; content with sounds should have them all,
  // so a misnamed file does not go unheard unnoticed.
  ValidatorRules::Add("sounds the game plays", [](ContentCheck& check) {
    std::error_code ec;
    const std::filesystem::path dir = check.GetAssets().PathOf(SfxPresetFile::FOLDER);
    // Content without a sound folder is taken as silent on purpose and gets no warnings; once the
    // folder exists, each name in GameSounds::ALL needs its own file there.
    if (!std::filesystem::is_directory(dir, ec)) return;
    for (std::string_view name : GameSounds::ALL) {
      const std::string file = std::string(SfxPresetFile::FOLDER) + "/" + std::string(name) + ".json";
      if (!std::filesystem::is_regular_file(check.GetAssets().PathOf(file), ec))
        check.Warn(file, "", "missing: the game plays this sound and stays silent without it");
    }
  });
}

}  // namespace ml
