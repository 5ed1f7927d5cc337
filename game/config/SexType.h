#pragma once
#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace ml {

// Of a bot player.
enum class SexType : int32_t { Man = 0, Woman = 1 };
ML_ENUM_NAMES(SexType, Man, Woman)

}  // namespace ml
