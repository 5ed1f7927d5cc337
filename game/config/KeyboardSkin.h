#pragma once
#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace ml {

// The keyboard skins, by catalogue entry. New members go at the end: saves
// and content store the numbers.
enum class KeyboardSkin : int32_t {
  Default = 0,
  Pink = 1,
  Blue1 = 2,
  Green1 = 3,
  Purple1 = 4,
  Orange1 = 5,
  Red1 = 6,
  Gold1 = 7,
};
ML_ENUM_NAMES(KeyboardSkin, Default, Pink, Blue1, Green1, Purple1, Orange1, Red1, Gold1)

}  // namespace ml
