/*
 * Four-component float vector passed by value, with componentwise operators and the length helpers
 * built on them. The VecOps templates call back into those operators and into SqrMagnitude,
 * Magnitude, Zero and NORMALIZE_EPSILON, so these names and their meanings are a contract with
 * that header. Lengths and dot products include w, so a point with w = 1 measures longer than the
 * direction with the same x, y and z.
 */
#pragma once

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"
#include "engine/math/VecOps.h"

namespace ml {

struct Vec4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  // Lengths at or below this normalise to zero; VecOps::Normalized reads it through the vector
  // type.
  static constexpr float NORMALIZE_EPSILON = 1e-5f;

  constexpr Vec4() = default;
  constexpr Vec4(float xIn, float yIn, float zIn, float wIn) : x(xIn), y(yIn), z(zIn), w(wIn) {}
  // w = 0 makes a direction, w = 1 a point.
  explicit constexpr Vec4(Vec3 v, float wIn = 0.0f) : x(v.x), y(v.y), z(v.z), w(wIn) {}

  constexpr Vec3 XYZ() const { return {x, y, z}; }

  static constexpr Vec4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vec4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // The range check is only an assert: with NDEBUG defined, an index outside 0..3 selects w.
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }

  constexpr Vec4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr Vec4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
  constexpr Vec4& operator+=(Vec4 o) { return *this = *this + o; }
  constexpr Vec4& operator-=(Vec4 o) { return *this = *this - o; }
  constexpr Vec4& operator*=(float s) { return *this = *this * s; }
  constexpr Vec4& operator/=(float s) { return *this = *this / s; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vec4 Normalized() const { return VecOps::Normalized(*this); }
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static constexpr Vec4 Scale(Vec4 a, Vec4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static constexpr Vec4 Min(Vec4 a, Vec4 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vec4 Max(Vec4 a, Vec4 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
  static float Distance(Vec4 a, Vec4 b) { return (a - b).Magnitude(); }
  // t outside 0..1 extrapolates: from 0 to 10, t = 1.5 gives 15.
  static constexpr Vec4 LerpUnclamped(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }
  static constexpr Vec4 Lerp(Vec4 a, Vec4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // onNormal need not be unit length, since the dot product is divided by its squared length; a
  // nearly zero one gives zero.
  static constexpr Vec4 Project(Vec4 v, Vec4 onNormal) { return VecOps::Project(v, onNormal); }

  // A negative maxDistanceDelta moves away from the target, unless current already equals it.
  static Vec4 MoveTowards(Vec4 current, Vec4 target, float maxDistanceDelta);
  static Vec4 ClampMagnitude(Vec4 v, float maxLength);
};

constexpr Vec4 operator*(float s, Vec4 v) { return v * s; }

// Approximate: vectors less than about 1e-5 apart compare equal, so equality is not transitive. A
// NaN component makes a vector unequal even to itself.
constexpr bool operator==(Vec4 a, Vec4 b) { return (a - b).SqrMagnitude() < 1e-10f; }
constexpr bool operator!=(Vec4 a, Vec4 b) { return !(a == b); }

}  // namespace ml
