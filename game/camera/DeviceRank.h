#pragma once
#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace ml {

// How capable the device is; doubles as the engine's quality level index
// (0 lowest to 3 highest).
enum class DeviceRank : int32_t { VERY_LOW_END = 0, LOW_END = 1, MID_END = 2, HIGH_END = 3 };
ML_ENUM_NAMES(DeviceRank, VERY_LOW_END, LOW_END, MID_END, HIGH_END)

}  // namespace ml
