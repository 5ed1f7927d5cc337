#pragma once
#include <filesystem>

#include "engine/reflect/Diagnostics.h"

namespace ml {

// Loads every asset of a folder (configuration records, prefabs, scenes,
// materials, sprite settings), resolves every reference and runs the
// ValidatorRules. Scenes and prefabs are built as dormant templates in the
// current world, so no behaviour runs. Needs a current world.
class ContentValidator {
 public:
  explicit ContentValidator(std::filesystem::path root) : root_(std::move(root)) {}

  // Every problem found; faults are the errors among them.
  Diagnostics Run();
  // Number of files looked at by the last Run.
  int FilesChecked() const { return files_; }

 private:
  std::filesystem::path root_;
  int files_ = 0;
};

}  // namespace ml
