#pragma once
#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace ml {

// Sets of extra key caps.
enum class ExtraKeyCap : int32_t { None = 0, Food = 1, Toys = 2, Animals = 3 };
ML_ENUM_NAMES(ExtraKeyCap, None, Food, Toys, Animals)

}  // namespace ml
