/*
 * Pins down the edge behaviour of the scalar Mathf functions: wrapping, rounding ties, clamping,
 * degenerate ranges and damping. The simple functions are checked against tables or literal
 * results. SmoothDamp is stepped in a loop instead, since its state lives in the caller's value
 * and velocity and each step feeds the next.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

namespace ml {
namespace {

// Two inputs and a result; each table decides what a and b mean, such as from and to, or value and
// length.
struct FloatCase {
  float a;
  float b;
  float expected;
};

TEST(Mathf, DeltaAngleTakesShortestSignedPath) {
  // Results lie in (-180, 180], so a half turn either way gives +180. From -725 to 5 is 730: two
  // full turns and 10.
  const FloatCase cases[] = {
      {0, 90, 90},   {0, 270, -90},  {350, 10, 20}, {10, 350, -20},
      {0, 180, 180}, {0, -180, 180}, {720, 10, 10}, {-725, 5, 10},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
  }
}

TEST(Mathf, RepeatAndPingPongWrapNegativeInputs) {
  // Negative input still lands in [0, length), where fmod would keep its sign: -1 over 3 gives 2.
  // An exact multiple gives 0, not the length.
  const FloatCase repeat[] = {{-1, 3, 2}, {-3, 3, 0}, {7.5f, 2.5f, 0}, {-0.25f, 1, 0.75f}, {5.5f, 2, 1.5f}};
  for (const auto& c : repeat) {
    EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-6f) << "Repeat(" << c.a << ", " << c.b << ")";
  }
  // The period is twice the length: 3 over 2 folds back to 4 - 3 = 1.
  const FloatCase pingPong[] = {{0, 2, 0}, {1.5f, 2, 1.5f}, {3, 2, 1}, {4, 2, 0}, {-1, 2, 1}};
  for (const auto& c : pingPong) {
    EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-6f) << "PingPong(" << c.a << ", " << c.b << ")";
  }
}

TEST(Mathf, RoundingFunctions) {
  struct Case {
    float in;
    int round;
    int floor;
    int ceil;
  };
  // Ties go to the even integer: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2.
  const Case cases[] = {
      {0.5f, 0, 0, 1},     {1.5f, 2, 1, 2},  {2.5f, 2, 2, 3},      {-0.5f, 0, -1, 0}, {-1.5f, -2, -2, -1},
      {-2.5f, -2, -3, -2}, {2.49f, 2, 2, 3}, {-2.51f, -3, -3, -2}, {3.0f, 3, 3, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
  }
}

TEST(Mathf, SignTreatsZeroAsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(Mathf, LerpFamilyClampsWhereExpected) {
  EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
  EXPECT_EQ(Mathf::Lerp(2, 4, -1), 2);
  EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 10), 1);
  // A reversed range works too: (3.5 - 4) / (2 - 4) = 0.25.
  EXPECT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
  EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0) << "degenerate range must not divide by zero";
  EXPECT_EQ(Mathf::SmoothStep(1, 3, 0.5f), 2);
  EXPECT_EQ(Mathf::SmoothStep(1, 3, 2), 3);
  // The shortest delta is +20, so halfway is 350 + 10 = 360; the result is not wrapped to 0.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f) << "goes through 0, not back through 180";
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_EQ(Mathf::MoveTowards(0, 1, 3), 1);
  EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, -3), -3) << "negative delta pushes away";
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
  EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  // A gap of 0.5 is 5e-7 of the value and passes, while the 1e-5 above fails.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-40f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  for (const float target : {10.0f, -10.0f}) {
    for (const float dt : {1.0f / 60.0f, 0.1f, 0.5f}) {
      float value = 0.0f;
      float velocity = 0.0f;
      for (int i = 0; i < 600; ++i) {
        value = Mathf::SmoothDamp(value, target, velocity, 0.3f, Mathf::POSITIVE_INFINITY, dt);
        // Multiplying by the target's sign mirrors the -10 case, so one comparison catches
        // overshoot in both directions.
        ASSERT_LE(value * Mathf::Sign(target), Mathf::Abs(target)) << "overshoot at step " << i;
      }
      EXPECT_NEAR(value, target, 1e-3f) << "dt " << dt;
      EXPECT_NEAR(velocity, 0.0f, 1e-3f);
    }
  }
}

TEST(Mathf, SmoothDampLimitsSpeedSnapsAndPauses) {
  float value = 0.0f;
  float velocity = 0.0f;
  const float dt = 0.02f;
  for (int i = 0; i < 50; ++i) {
    const float next = Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, 5.0f, dt);
    // The cap allows 5 * 0.02 = 0.1 per step; the extra 0.1% is for rounding.
    EXPECT_LE(next - value, 5.0f * dt * 1.001f);
    value = next;
  }

  // Arriving fast would carry the spring past the target; it must snap instead.
  value = 0.0f;
  // At this speed one step of 0.1 would cover 20 units, twice the distance.
  velocity = 200.0f;
  EXPECT_EQ(Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::POSITIVE_INFINITY, 0.1f), 10.0f);
  EXPECT_EQ(velocity, 0.0f);

  velocity = 2.0f;
  EXPECT_EQ(Mathf::SmoothDamp(1.0f, 1.0f, velocity, 0.3f, Mathf::POSITIVE_INFINITY, 0.0f), 1.0f);
  EXPECT_EQ(velocity, 2.0f) << "a paused frame must not produce NaN or change velocity";
}

}  // namespace
}  // namespace ml
