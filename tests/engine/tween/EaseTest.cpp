/*
 * Checks the easing formulas and the key-framed curve against values worked out by hand. A
 * parameterised suite compares single points, and further tests cover end points, overshoot,
 * elastic period and name lookup. Evaluate takes elapsed time, then optionally duration, overshoot
 * or amplitude, and period; with the duration left out, time runs from 0 to 1. EaseCurve is tested
 * separately, as a callable built from time and value keys.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"

namespace ml {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Adds nothing of its own; TEST_P needs a fixture type that carries the parameter.
class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchesStandardCurve) {
  const EaseCase c = GetParam();
  EXPECT_NEAR(Eases::Evaluate(c.ease, c.t), c.expected, 1e-4f) << Eases::Name(c.ease) << "(" << c.t << ")";
}

// Some points traced: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and InExpo at 0.5 is 2^(10 * (0.5 -
// 1)) = 0.03125. InBack at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975, below zero
// because the curve first pulls back. Each Out value is 1 minus the In value at the mirrored time,
// as with 0.765625 and 0.234375 for the bounces.
INSTANTIATE_TEST_SUITE_P(
    KnownPoints, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InQuart, 0.5f, 0.0625f}, EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
                      EaseCase{Ease::InQuint, 0.5f, 0.03125f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
                      EaseCase{Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
                      EaseCase{Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
                      EaseCase{Ease::InOutSine, 0.5f, 0.5f}, EaseCase{Ease::InExpo, 0.0f, 0.0f},
                      EaseCase{Ease::InExpo, 0.5f, 0.03125f}, EaseCase{Ease::OutExpo, 1.0f, 1.0f},
                      EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::InOutExpo, 0.5f, 0.5f},
                      EaseCase{Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
                      EaseCase{Ease::OutCirc, 0.5f, std::sqrt(0.75f)}, EaseCase{Ease::OutBounce, 1.0f, 1.0f},
                      EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f},
                      EaseCase{Ease::InOutBounce, 0.5f, 0.5f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::InOutBack, 0.5f, 0.5f}));

TEST(Ease, EveryCurveRunsFromZeroToOne) {
  // Covers the enumerators from 0 up to InOutBounce, so a curve added after it would not be
  // visited.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    // The bare InExpo formula gives 2^-10, about 0.001, at time 0. That is outside the tolerance,
    // so the end points must be met properly.
    EXPECT_NEAR(Eases::Evaluate(ease, 0.0f), 0.0f, 1e-5f) << Eases::Name(ease);
    EXPECT_NEAR(Eases::Evaluate(ease, 1.0f), 1.0f, 1e-5f) << Eases::Name(ease);
  }
}

TEST(Ease, OutBackPeaksAboveOneWithTheStandardOvershoot) {
  // With s = 1.70158 the peak is 10 % past the end.
  float peak = 0.0f;
  // Samples in steps of 0.001; the peak lies near t = 0.58, where the curve is flat enough for the
  // grid to hit it within the tolerance.
  for (int i = 0; i <= 1000; ++i) peak = std::fmax(peak, Eases::Evaluate(Ease::OutBack, i / 1000.0f));
  EXPECT_NEAR(peak, 1.1f, 1e-3f);
  // The fourth argument is the overshoot: at the midpoint 3 gives 1.25, against about 1.088 for
  // the default.
  EXPECT_GT(Eases::Evaluate(Ease::OutBack, 0.5f, 1.0f, 3.0f), Eases::Evaluate(Ease::OutBack, 0.5f));
}

TEST(Ease, ElasticPeriodDefaultsToAShareOfTheDuration) {
  // Period 0 means 0.3 x duration, so the curve scales with the duration.
  EXPECT_NEAR(Eases::Evaluate(Ease::OutElastic, 0.1f, 1.0f, 1.0f, 0.0f),
              Eases::Evaluate(Ease::OutElastic, 0.1f, 1.0f, 1.0f, 0.3f), 1e-6f);
  // Time 0.2 of 2 and 0.1 of 1 are the same fraction, and the default periods, 0.6 and 0.3, grow
  // in step with the duration.
  EXPECT_NEAR(Eases::Evaluate(Ease::OutElastic, 0.2f, 2.0f, 1.0f, 0.0f),
              Eases::Evaluate(Ease::OutElastic, 0.1f, 1.0f, 1.0f, 0.0f), 1e-5f);
  // OutElastic with amplitude 1, period 0.3: 2^-1 * sin((0.1 - 0.075) * 2pi / 0.3) + 1.
  EXPECT_NEAR(Eases::Evaluate(Ease::OutElastic, 0.1f, 1.0f, 1.0f, 0.3f),
              0.5f * std::sin(0.025f * 6.2831853f / 0.3f) + 1.0f, 1e-5f);
  // InElastic is OutElastic turned around: time 0.9 from one end matches 0.1 from the other.
  EXPECT_NEAR(Eases::Evaluate(Ease::InElastic, 0.9f, 1.0f, 1.0f, 0.3f),
              1.0f - Eases::Evaluate(Ease::OutElastic, 0.1f, 1.0f, 1.0f, 0.3f), 1e-5f);
}

TEST(Ease, NamesRoundTripIgnoringCase) {
  EXPECT_EQ(Eases::FromName("outback"), Ease::OutBack);
  EXPECT_EQ(Eases::FromName("InOutQuad"), Ease::InOutQuad);
  EXPECT_EQ(Eases::Name(Ease::OutBounce), "OutBounce");
  EXPECT_FALSE(Eases::FromName("Wobble").has_value());
}

TEST(EaseCurve, InterpolatesKeysWithTangentsAndHoldsOutside) {
  const EaseCurve linear = EaseCurve::Linear();
  EXPECT_NEAR(linear(0.25f), 0.25f, 1e-6f);
  // Flat tangents give a smooth step between the keys.
  const EaseCurve smooth{{0.0f, 0.0f}, {1.0f, 1.0f}};
  EXPECT_NEAR(smooth(0.5f), 0.5f, 1e-6f);
  // Zero tangents reduce the interpolation to 3t^2 - 2t^3, which is 0.15625 here. The midpoint
  // above cannot tell this from a straight line; this point can.
  EXPECT_NEAR(smooth(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-6f);
  // Keys given out of order, values held beyond the ends.
  const EaseCurve hump{{1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 2.0f}};
  // The key at 0.5 was given last, so reaching its value shows that the keys are put in time
  // order.
  EXPECT_NEAR(hump(0.5f), 2.0f, 1e-6f);
  EXPECT_NEAR(hump(-1.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(hump(3.0f), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace ml
