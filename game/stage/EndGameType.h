#pragma once
#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace ml {

// How a course ends once the goal line is crossed.
enum class EndGameType : int32_t { Doors = 0 };
ML_ENUM_NAMES(EndGameType, Doors)

}  // namespace ml
