/*
 * Provides a pair of floats as a value type: arithmetic returns new vectors, and the compound
 * operators and Normalize assign such a result back. Work that is the same in two and three
 * dimensions is passed to VecOps, while the component formulas stay inline and mostly constexpr.
 * Equality is approximate.
 */
#pragma once

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/VecOps.h"

namespace ml {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  // Below this length a vector has no usable direction.
  static constexpr float NORMALIZE_EPSILON = 1e-5f;

  constexpr Vec2() = default;
  constexpr Vec2(float xIn, float yIn) : x(xIn), y(yIn) {}

  static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vec2 One() { return {1.0f, 1.0f}; }
  static constexpr Vec2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vec2 Down() { return {0.0f, -1.0f}; }
  static constexpr Vec2 Left() { return {-1.0f, 0.0f}; }
  static constexpr Vec2 Right() { return {1.0f, 0.0f}; }

  // i must be 0 or 1. Where NDEBUG removes the assert, other values would end up at y.
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }

  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // A zero s is not caught: the components become infinite or NaN.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr Vec2& operator*=(float s) { return *this = *this * s; }
  constexpr Vec2& operator/=(float s) { return *this = *this / s; }

  // Enough for comparing lengths, and it spares the square root; compare it with a squared limit.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vec2 Normalized() const { return VecOps::Normalized(*this); }
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  // Works on each component alone, so the result can be neither input: (1, 5) and (3, 2) give (1,
  // 2).
  static constexpr Vec2 Min(Vec2 a, Vec2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static constexpr Vec2 Max(Vec2 a, Vec2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
  // A t outside 0 to 1 continues along the line past a or b. At t = 1 rounding can leave the
  // result slightly off b.
  static constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // Rotated 90 degrees counter-clockwise.
  static constexpr Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }
  static constexpr Vec2 Reflect(Vec2 direction, Vec2 normal) { return VecOps::Reflect(direction, normal); }
  static constexpr Vec2 Project(Vec2 v, Vec2 onNormal) { return VecOps::Project(v, onNormal); }

  static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta);
  static Vec2 ClampMagnitude(Vec2 v, float maxLength);
  // Unsigned angle in degrees, [0, 180].
  static float Angle(Vec2 from, Vec2 to);
  // Positive when `to` is counter-clockwise from `from`.
  static float SignedAngle(Vec2 from, Vec2 to);
  // currentVelocity is read and updated through the reference, so the caller keeps one variable
  // per smoothed value and passes it again at each step.
  static Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& currentVelocity, float smoothTime, float maxSpeed,
                         float deltaTime);
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Vectors less than about 1e-5 apart are equal, whatever their size. This is not transitive: a ==
// b and b == c don't imply a == c, so it can't serve as a key comparison. A NaN component makes
// the vectors unequal.
constexpr bool operator==(Vec2 a, Vec2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
constexpr bool operator!=(Vec2 a, Vec2 b) { return !(a == b); }

}  // namespace ml
