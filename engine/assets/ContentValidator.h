#pragma once
#include <filesystem>

#include "engine/reflect/Diagnostics.h"

namespace ml {

class Assets;
class ContentCheck;

// Loads every asset of a folder (configuration records, prefabs, scenes,
// materials, sprites and their images, fonts, locale tables, audio presets) by the loaders
// the game uses, resolves every reference and runs the ValidatorRules.
// Scenes and prefabs are built as dormant templates in the current world,
// so no behaviour runs. Needs a current world.
class ContentValidator {
 public:
  explicit ContentValidator(std::filesystem::path root) : root_(std::move(root)) {}

  // Every problem found; faults are the errors among them.
  Diagnostics Run();
  // Number of files looked at by the last Run.
  int FilesChecked() const { return files_; }

 private:
  void CheckConfigs(Assets& assets, ContentCheck& check);
  void CheckImages(Assets& assets, ContentCheck& check);
  void CheckFonts(Assets& assets, ContentCheck& check);
  void CheckLocale(Assets& assets, ContentCheck& check);
  void CheckAudio(Assets& assets, ContentCheck& check);
  void LoadTemplates(Assets& assets, ContentCheck& check);

  std::filesystem::path root_;
  int files_ = 0;
};

}  // namespace ml
