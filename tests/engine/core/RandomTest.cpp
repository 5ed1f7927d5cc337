/*
 * Checks that seeded random numbers stay in range, spread evenly and repeat for the same seed.
 */
#include <gtest/gtest.h>

#include "engine/loop/Random.h"

namespace ml {
namespace {

TEST(RandomTest, RangesAndSeeding) {
  Random::InitState(42);
  int seen[5] = {};
  for (int i = 0; i < 5000; ++i) {
    const int v = Random::Range(3, 8);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    ++seen[v - 3];
    const float f = Random::Range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
  }
  // 5000 draws over five values average 1000 each; the margin leaves room for chance.
  for (int c : seen) EXPECT_GT(c, 800);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed range yields its first argument.
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-3, -2), -3);

  Random::InitState(7);
  const int a = Random::Range(0, 1000000);
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}

}  // namespace
}  // namespace ml
