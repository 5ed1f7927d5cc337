#pragma once
#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace ml {

// What a carried or lying pile is.
enum class ResourceType : int32_t { Money = 0 };
ML_ENUM_NAMES(ResourceType, Money)

}  // namespace ml
