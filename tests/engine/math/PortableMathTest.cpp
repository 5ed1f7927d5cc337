/*
 * Holds PortableMath to two promises: results close to the standard library's, and identical bits
 * in every build. Accuracy is counted in representable floats against the library's double result
 * rounded to float, sweeping a range for each function. Special inputs such as signed zeros and
 * infinities have their own table, compared by bits. The last test hashes thousands of results in
 * a fixed order, so it reacts to last-bit changes that the accuracy test would let through.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>

#include "engine/math/BitCast.h"
#include "engine/math/PortableMath.h"

namespace ml {
namespace {

using Unary = std::function<float(float)>;

// Distance in representable floats.
int64_t UlpsApart(float a, float b) {
  // Float bits are sign and magnitude, so negative patterns count the wrong way. Mirroring them
  // puts the floats on one number line: -0 has i == INT32_MIN and maps to 0 like +0, and the
  // negative float closest to 0 maps to -1. 64-bit keys keep the difference between far negative
  // and far positive values from overflowing.
  auto key = [](float f) {
    const int32_t i = bit_cast<int32_t>(f);
    return i < 0 ? static_cast<int64_t>(INT32_MIN) - i : static_cast<int64_t>(i);
  };
  return std::llabs(key(a) - key(b));
}

// Both sides get the same float x, widened for the reference, so only the function's own error is
// measured.
struct Function {
  const char* name;
  Unary portable;
  std::function<double(double)> reference;  // the library's, in double
  float from, to;
};

// Within one float ULP of the library's double result, rounded, over each
// function's range in the game (angles of a few turns, exponents of eases).
TEST(PortableMath, StaysWithinOneUlpOfTheLibrary) {
  // The x^1.7 reference widens 1.7f instead of using 1.7: the two differ by about 5e-8, which at x
  // = 500 would shift the power by several ULP.
  const Function functions[] = {
      {"sin", [](float x) { return PortableMath::Sin(x); }, [](double x) { return std::sin(x); }, -100, 100},
      {"cos", [](float x) { return PortableMath::Cos(x); }, [](double x) { return std::cos(x); }, -100, 100},
      {"tan", [](float x) { return PortableMath::Tan(x); }, [](double x) { return std::tan(x); }, -1.5f, 1.5f},
      {"asin", [](float x) { return PortableMath::Asin(x); }, [](double x) { return std::asin(x); }, -1, 1},
      {"acos", [](float x) { return PortableMath::Acos(x); }, [](double x) { return std::acos(x); }, -1, 1},
      {"atan", [](float x) { return PortableMath::Atan(x); }, [](double x) { return std::atan(x); }, -50, 50},
      {"exp", [](float x) { return PortableMath::Exp(x); }, [](double x) { return std::exp(x); }, -80, 80},
      {"exp2", [](float x) { return PortableMath::Exp2(x); }, [](double x) { return std::exp2(x); }, -100, 100},
      {"log", [](float x) { return PortableMath::Log(x); }, [](double x) { return std::log(x); }, 1e-6f, 1e6f},
      {"log2", [](float x) { return PortableMath::Log2(x); }, [](double x) { return std::log2(x); }, 1e-6f, 1e6f},
      {"cbrt", [](float x) { return PortableMath::Cbrt(x); }, [](double x) { return std::cbrt(x); }, -1e3f, 1e3f},
      {"pow 2^x", [](float x) { return PortableMath::Pow(2.f, x); }, [](double x) { return std::pow(2.0, x); }, -30,
       30},
      {"pow x^1.7", [](float x) { return PortableMath::Pow(x, 1.7f); },
       [](double x) { return std::pow(x, static_cast<double>(1.7f)); }, 0, 500},
  };
  constexpr int STEPS = 20000;
  for (const Function& f : functions) {
    int64_t worst = 0;
    float worstAt = 0;
    for (int i = 0; i <= STEPS; ++i) {
      const float x = f.from + (f.to - f.from) * static_cast<float>(i) / STEPS;
      const int64_t ulps = UlpsApart(f.portable(x), static_cast<float>(f.reference(x)));
      if (ulps > worst) worst = ulps, worstAt = x;
    }
    EXPECT_LE(worst, 1) << f.name << " at " << worstAt;
  }
  for (float y : {-3.f, -0.5f, 0.25f, 2.f})
    for (float x : {-7.f, -1.f, -0.001f, 0.001f, 1.f, 7.f})
      EXPECT_LE(UlpsApart(PortableMath::Atan2(y, x), static_cast<float>(std::atan2(double(y), double(x)))), 1)
          << "atan2(" << y << ", " << x << ")";
  // 3e20 squared is 9e40, beyond the float limit of about 3.4e38, so squaring in float would give
  // infinity.
  EXPECT_LE(UlpsApart(PortableMath::Hypot(3e20f, 4e20f), 5e20f), 1);
}

TEST(PortableMath, SpecialValuesAreTheLibrarys) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    float got, expected;
  } cases[] = {
      {"sin(-0)", PortableMath::Sin(-0.f), -0.f},
      {"cos(0)", PortableMath::Cos(0.f), 1.f},
      {"atan2(0, -1)", PortableMath::Atan2(0.f, -1.f), static_cast<float>(M_PI)},
      {"atan2(-0, 1)", PortableMath::Atan2(-0.f, 1.f), -0.f},
      {"atan2(1, 0)", PortableMath::Atan2(1.f, 0.f), static_cast<float>(M_PI / 2)},
      {"atan2(-inf, inf)", PortableMath::Atan2(-inf, inf), static_cast<float>(-M_PI / 4)},
      {"acos(-1)", PortableMath::Acos(-1.f), static_cast<float>(M_PI)},
      {"exp(-inf)", PortableMath::Exp(-inf), 0.f},
      {"exp(100)", PortableMath::Exp(100.f), inf},
      {"exp2(-10)", PortableMath::Exp2(-10.f), 1.f / 1024},
      {"log(0)", PortableMath::Log(0.f), -inf},
      {"log2(1)", PortableMath::Log2(1.f), 0.f},
      {"pow(nan, 0)", PortableMath::Pow(nan, 0.f), 1.f},
      {"pow(-2, 3)", PortableMath::Pow(-2.f, 3.f), -8.f},
      {"pow(-0, -1)", PortableMath::Pow(-0.f, -1.f), -inf},
      {"pow(0, 2)", PortableMath::Pow(0.f, 2.f), 0.f},
      {"pow(-1, inf)", PortableMath::Pow(-1.f, inf), 1.f},
      {"pow(0.5, -inf)", PortableMath::Pow(0.5f, -inf), inf},
      {"cbrt(-27)", PortableMath::Cbrt(-27.f), -3.f},
  };
  for (const auto& c : cases) {
    // Compares bits because 0 == -0, and the sign of zero matters in cases such as sin(-0).
    EXPECT_EQ(bit_cast<uint32_t>(c.got), bit_cast<uint32_t>(c.expected)) << c.what << " gave " << c.got;
  }
  // NaN has many bit patterns, so these are only tested for being NaN.
  for (float v : {PortableMath::Sin(inf), PortableMath::Cos(nan), PortableMath::Asin(1.5f), PortableMath::Log(-1.f),
                  PortableMath::Pow(-2.f, 0.5f), PortableMath::Atan2(nan, 1.f)})
    EXPECT_TRUE(std::isnan(v));
}

// The bits every build must give (the replays' state hashes depend on them).
// A change of the algorithms, or a compiler fusing their multiply-adds,
// shows here before it shows as a replay that drifts on another platform.
TEST(PortableMath, GivesTheSameBitsInEveryBuild) {
  uint64_t h = 14695981039346656037ull;
  // Takes the bytes low to high by shifting, so the host's byte order plays no part. Each step
  // builds on the hash so far: adding, dropping or reordering mix calls changes the result and
  // needs a new STORED.
  auto mix = [&h](float v) {
    const uint32_t bits = bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
  };
  for (int i = -2000; i <= 2000; ++i) {
    // x spans about -27.4 to 27.4, so x / 30 below stays inside the domain of acos.
    const float x = static_cast<float>(i) * 0.0137f;
    mix(PortableMath::Sin(x));
    mix(PortableMath::Cos(x));
    mix(PortableMath::Atan2(x, 0.7f));
    mix(PortableMath::Exp(x));
    mix(PortableMath::Pow(2.f, x));
    mix(PortableMath::Acos(x / 30));
  }
  constexpr uint64_t STORED = 0x63232c7c3d4918e3ull;
  char now[24];
  std::snprintf(now, sizeof now, "%016llx", static_cast<unsigned long long>(h));
  EXPECT_EQ(h, STORED) << "the portable math's bits are now " << now;
}

}  // namespace
}  // namespace ml
