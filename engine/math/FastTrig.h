#pragma once
#include <cmath>
#include <cstdint>

namespace ml {

struct SinCos {
  float sin;
  float cos;
};

// Sine and cosine together, within about two units in the last place of the
// library's, for the hot loops that turn many things each frame (spins):
// one range reduction in double and two short polynomials, no library call.
// Non-finite input gives NaN, like std::sin.
inline SinCos FastSinCos(float radians) {
  if (!std::isfinite(radians)) return {NAN, NAN};
  constexpr double TWO_OVER_PI = 0.63661977236758134308;
  constexpr double HALF_PI = 1.57079632679489661923;
  const double quadrant = std::nearbyint(static_cast<double>(radians) * TWO_OVER_PI);
  const float r = static_cast<float>(static_cast<double>(radians) - quadrant * HALF_PI);
  const float r2 = r * r;
  // Minimax polynomials on [-pi/4, pi/4].
  const float s = r + r * r2 * (-1.6666654611e-1f + r2 * (8.3321608736e-3f + r2 * -1.9515295891e-4f));
  const float c =
      1.0f - 0.5f * r2 + r2 * r2 * (4.166664568298827e-2f + r2 * (-1.388731625493765e-3f + r2 * 2.443315711809948e-5f));
  switch (static_cast<int64_t>(quadrant) & 3) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
  }
}

}  // namespace ml
