/*
 * Checks that int32 addition and narrowing from int64 or double stop at the nearest end of the
 * range instead of wrapping, that NaN becomes 0, and that fractions are cut towards zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/SaturatingInt.h"

namespace ml {
namespace {

constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
constexpr int32_t MIN = std::numeric_limits<int32_t>::min();

TEST(SaturatingInt, SumsAndConversionsStopAtTheEndsOfTheRange) {
  struct Case {
    int32_t a, b, sum;
  };
  const Case sums[] = {{1, 2, 3}, {MAX, 1, MAX}, {MAX, MAX, MAX}, {MIN, -1, MIN}, {MAX, MIN, -1}, {-5, 3, -2}};
  for (const Case& c : sums) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;

  // 1 << 33 has only zeros in its low 32 bits, so a plain cast would give 0, not MAX.
  EXPECT_EQ(SaturateToInt32(int64_t{1} << 33), MAX) << "seconds past 2038";
  EXPECT_EQ(SaturateToInt32(-(int64_t{1} << 40)), MIN);
  EXPECT_EQ(SaturateToInt32(int64_t{-7}), -7);

  EXPECT_EQ(TruncateToInt32(1e30), MAX);
  EXPECT_EQ(TruncateToInt32(-1e30), MIN);
  EXPECT_EQ(TruncateToInt32(std::nan("")), 0);
  EXPECT_EQ(TruncateToInt32(-2.9), -2);
}

}  // namespace
}  // namespace ml
