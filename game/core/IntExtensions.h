#pragma once
#include <string>

namespace ml {

class IntExtensions {
 public:
  // English ordinal: 1st, 2nd, 3rd, 4th, 11th, 21st, 111st, -1th.
  static std::string ToOrdinalNumString(int value);
};

}  // namespace ml
