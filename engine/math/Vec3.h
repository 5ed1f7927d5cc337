/*
 * Provides three floats as a value type, built like Vec2 and sharing VecOps with it, plus what
 * needs a third dimension: the cross product, projection onto a plane and an angle signed about an
 * axis. The operators return new vectors, and the compound forms assign them back. Quat relies on
 * the axis constants and on the argument order of Cross for its left-handed rotations.
 */
#pragma once

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vec2.h"
#include "engine/math/VecOps.h"

namespace ml {

// Left-handed world: +X right, +Y up, +Z forward.
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  // Its square is the 1e-10 used by operator== below, though the two are written separately.
  static constexpr float NORMALIZE_EPSILON = 1e-5f;

  constexpr Vec3() = default;
  constexpr Vec3(float xIn, float yIn, float zIn) : x(xIn), y(yIn), z(zIn) {}
  // Explicit, so a Vec2 never turns into a Vec3 unnoticed; z is 0 unless given.
  explicit constexpr Vec3(Vec2 v, float zIn = 0.0f) : x(v.x), y(v.y), z(zIn) {}

  constexpr Vec2 XY() const { return {x, y}; }

  static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vec3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vec3 Left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vec3 Back() { return {0.0f, 0.0f, -1.0f}; }

  // i must be 0, 1 or 2. Where NDEBUG removes the assert, other values would end up at z.
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }

  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // As in Vec2, a zero s is not caught and yields infinities or NaN.
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr Vec3& operator/=(float s) { return *this = *this / s; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vec3 Normalized() const { return VecOps::Normalized(*this); }
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Plain formula; in a left-handed space Cross(Right, Up) == Forward.
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    // Swapping a and b flips the sign, so argument order decides which way a result points.
    // Parallel inputs give a zero vector, or one close to it after rounding; FromToRotation and
    // LookRotation in Quat test its length for that reason.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Component by component: with Max below, it can grow a bounding box point by point.
  static constexpr Vec3 Min(Vec3 a, Vec3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vec3 Max(Vec3 a, Vec3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  // Not limited to the segment: t = 2 gives the point as far beyond b as b is from a. Lerp clamps
  // t first.
  static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static constexpr Vec3 Reflect(Vec3 direction, Vec3 normal) { return VecOps::Reflect(direction, normal); }
  static constexpr Vec3 Project(Vec3 v, Vec3 onNormal) { return VecOps::Project(v, onNormal); }
  // Removes the part of v along the normal: for (1, 2, 3) and Up that part is (0, 2, 0), leaving
  // (1, 0, 3).
  static constexpr Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }

  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
  static Vec3 ClampMagnitude(Vec3 v, float maxLength);
  // Unsigned angle in degrees, [0, 180].
  static float Angle(Vec3 from, Vec3 to);
  // Left-hand rule: positive is clockwise seen from the tip of `axis`.
  static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
  // The velocity is state that the caller owns and must carry over from one call to the next.
  static Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& currentVelocity, float smoothTime, float maxSpeed,
                         float deltaTime);
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// A tolerance on distance, about 1e-5, not a bitwise test. Quat uses it to recognize a zero vector
// after normalizing; very short vectors that were never normalized also compare equal to Zero.
constexpr bool operator==(Vec3 a, Vec3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
constexpr bool operator!=(Vec3 a, Vec3 b) { return !(a == b); }

}  // namespace ml
