#pragma once
#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace ml {

// Enemies take money when met; supporters only stop the character.
enum class InteractiveCharacterType : int32_t { Enemy = 0, Supporter = 1 };
ML_ENUM_NAMES(InteractiveCharacterType, Enemy, Supporter)

}  // namespace ml
