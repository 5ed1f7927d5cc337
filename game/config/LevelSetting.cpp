/*
 * Loads the production or creative course pieces by resource name and hands them to a visitor: one
 * start area, then the two lists.
 */
#include "game/config/LevelSetting.h"

#include "engine/assets/Resources.h"

namespace ml {

std::shared_ptr<const LevelSetting> LevelSetting::Load() { return Resources::Load<LevelSetting>(RESOURCE_NAME); }

std::shared_ptr<const LevelSetting> LevelSetting::LoadCreative() {
  return Resources::Load<LevelSetting>(CREATIVE_RESOURCE_NAME);
}

void LevelSetting::Fields(FieldVisitor& f) {
  f("_stageStartArea", _stageStartArea);
  f("_shopAreas", _shopAreas);
  f("_stageChips", _stageChips);
}

}  // namespace ml
