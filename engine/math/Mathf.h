/*
 * Supplies the scalar helpers that the vector-free parts of the maths share: limits,
 * interpolation, rounding and angles in degrees. Clamp01 bounds the interpolators, and Repeat
 * underlies both PingPong and DeltaAngle. DeltaAngle in turn lets LerpAngle and MoveTowardsAngle
 * take the short way round, so a change to Repeat's edges reaches them too. Apart from SmoothDamp,
 * which updates the caller's velocity, the functions keep no state.
 */
#pragma once

#include <cmath>
#include <limits>

namespace ml::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;
// Smallest normal float; only useful for "is exactly zero-ish" checks.
inline constexpr float EPSILON = std::numeric_limits<float>::min();
// Practical tolerance for gameplay comparisons.
inline constexpr float KINDA_SMALL = 1e-6f;
inline constexpr float POSITIVE_INFINITY = std::numeric_limits<float>::infinity();
inline constexpr float NEGATIVE_INFINITY = -std::numeric_limits<float>::infinity();

constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
constexpr int Abs(int v) { return v < 0 ? -v : v; }
constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr int Min(int a, int b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }
constexpr int Max(int a, int b) { return a > b ? a : b; }

// Expects lo <= hi. NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float value, float lo, float hi) { return value < lo ? lo : (value > hi ? hi : value); }
constexpr int Clamp(int value, int lo, int hi) { return value < lo ? lo : (value > hi ? hi : value); }
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// Zero counts as positive, as gameplay code expects a usable direction.
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// Equal ends would divide by zero, so they give 0. Descending ranges work: from 10 to 0, the value
// 2.5 gives 0.75.
constexpr float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }

// Lands exactly on the target once it is within reach: 9 towards 10 by 3 gives 10, not 12. A
// negative maxDelta moves away from the target.
constexpr float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) {
    return target;
  }
  return current + Sign(target - current) * maxDelta;
}

constexpr float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic 3t^2 - 2t^3 is flat at both ends, so motion eases in and out: t = 0.25 becomes
  // 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }
// A bare cast would truncate towards zero; flooring first takes -0.5 to -1.
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

// Half to even, independent of the process rounding mode.
inline float Round(float f) {
  const float r = std::round(f);
  // std::round sends halves away from zero, so exact halves are rounded at half size and doubled:
  // 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 4.
  if (Abs(f - std::trunc(f)) == 0.5f) {
    return 2.0f * std::round(f * 0.5f);
  }
  return r;
}
inline int RoundToInt(float f) { return static_cast<int>(Round(f)); }

// Wraps t into [0, length).
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

// Folds a wrap of twice the length: with length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back
// down.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}

// Shortest signed difference in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 it is 340, which becomes -20 below.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) {
    delta -= 360.0f;
  }
  return delta;
}

inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) {
    return target;
  }
  // The result isn't wrapped: 350 towards 10 by 15 gives 365. Aiming at current + delta keeps the
  // step on the short side.
  return MoveTowards(current, current + delta, maxDelta);
}

// The tolerance grows with the larger magnitude; the EPSILON term keeps it above zero, so two
// zeros still pass the strict comparison.
inline bool Approximately(float a, float b) { return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), EPSILON * 8.0f); }

// Critically damped spring; never overshoots target. deltaTime <= 0 leaves state unchanged.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);

}  // namespace ml::Mathf
