/*
 * Loads the general setting by its resource name and hands its fields to a visitor, with group
 * headings placed before the fields they cover.
 */
#include "game/config/GeneralSetting.h"

#include "engine/assets/Resources.h"

namespace ml {

std::shared_ptr<const GeneralSetting> GeneralSetting::Load() { return Resources::Load<GeneralSetting>(RESOURCE_NAME); }

void GeneralSetting::Fields(FieldVisitor& f) {
  f.Group("Debug");
  f("_isCreative", _isCreative);
  f.Group("Biome");
  f("_useFixedEnv", _useFixedEnv);
  f("_fixedEnv", _fixedEnv);
  f.Group("Logging");
  f("_enabledLog", _enabledLog);
}

}  // namespace ml
