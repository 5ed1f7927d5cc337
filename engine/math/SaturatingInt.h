#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace ml {

// Counters and sums a player can push far enough to wrap (levels cleared,
// amounts added up, seconds since 1970) stop at the ends of the 32-bit range.
constexpr int32_t SaturateToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) { return SaturateToInt32(int64_t{a} + b); }

// NaN counts as 0; the casts of out-of-range floats are undefined otherwise.
inline int32_t TruncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace ml
