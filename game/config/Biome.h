#pragma once
#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace ml {

// The environment looks a level can take.
enum class Biome : int32_t { YellowGround = 0, BlueGround = 1, WhiteGround = 2, WhiteGround2 = 3 };
ML_ENUM_NAMES(Biome, YellowGround, BlueGround, WhiteGround, WhiteGround2)

}  // namespace ml
