/*
 * Builds the level text from the language and save at the time of the call; text already shown
 * does not follow later changes.
 */
#include "game/ui/windows/LevelLabel.h"

#include "engine/platform/Localization.h"
#include "game/config/SaveDataManager.h"

namespace ml {

int CurrentLevelNumber() {
  SaveDataManager* save = SaveDataManager::Instance();
  return save ? save->Data().LevelNumber() : 1;
}

std::string LocalizedLevelText() {
  return Localization::Current().GetTermTranslation("Generic/Level") + " " + std::to_string(CurrentLevelNumber());
}

}  // namespace ml
