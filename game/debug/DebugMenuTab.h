#pragma once
#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace ml {

// The debug window's tabs, in the order of their buttons.
enum class DebugMenuTab : int32_t { General = 0, Object = 1, UI = 2, Camera = 3 };
ML_ENUM_NAMES(DebugMenuTab, General, Object, UI, Camera)

}  // namespace ml
