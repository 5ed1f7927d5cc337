#include "game/core/IntExtensions.h"

namespace ml {

std::string IntExtensions::ToOrdinalNumString(int value) {
  const std::string number = std::to_string(value);
  if (value >= 11 && value <= 13) return number + "th";
  // The remainder keeps the sign of value, so negatives always end in th.
  switch (value % 10) {
    case 1: return number + "st";
    case 2: return number + "nd";
    case 3: return number + "rd";
    default: return number + "th";
  }
}

}  // namespace ml
