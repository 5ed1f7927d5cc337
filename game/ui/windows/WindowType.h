#pragma once
#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace ml {

// Every window of a level; the manager has no slot for the two templates.
// Saves and content store the numbers: new windows go at the end.
enum class WindowType : int32_t {
  Home = 0,
  Playing = 1,
  Setting = 2,
  Shopping = 3,
  SkinShop = 4,
  Result = 5,
  TemplateResult = 6,
  Failed = 7,
  TemplateFailed = 8,
  DebugButton = 9,
  DebugMenu = 10,
  SkinReward = 11,
};
ML_ENUM_NAMES(WindowType, Home, Playing, Setting, Shopping, SkinShop, Result, TemplateResult, Failed, TemplateFailed,
              DebugButton, DebugMenu, SkinReward)

}  // namespace ml
