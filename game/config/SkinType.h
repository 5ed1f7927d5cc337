#pragma once
#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace ml {

// Kinds of skin the skin shop offers.
enum class SkinType : int32_t { Keyboard = 0 };
ML_ENUM_NAMES(SkinType, Keyboard)

}  // namespace ml
