#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"

namespace ml {

// Unit quaternion (x, y, z, w). Rotations follow the left-hand rule, so
// AngleAxis(90, Up) * Forward == Right.
struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  // Two rotations whose dot exceeds 1 - this are treated as equal.
  static constexpr float DOT_EPSILON = 1e-6f;
  // The float just above 1.
  static constexpr float UNIT_NORM_ABOVE = 1.0f + 0x1p-23f;

  constexpr Quat() = default;
  constexpr Quat(float xIn, float yIn, float zIn, float wIn) : x(xIn), y(yIn), z(zIn), w(wIn) {}

  static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  constexpr Quat operator*(Quat r) const {
    return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
            w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
  }

  constexpr Vec3 operator*(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
  }

  constexpr Quat& operator*=(Quat r) { return *this = *this * r; }

  static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // Exact for unit quaternions; also correct for non-unit ones.
  static constexpr Quat Inverse(Quat q) {
    const float n = Dot(q, q);
    if (n < Mathf::EPSILON) {
      return Identity();
    }
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
  }

  Quat Normalized() const {
    const float d = Dot(*this, *this);
    // Unit to the last bit (the square root of either is exactly 1): the
    // divisions would give back the same bits, and most rotations set
    // each frame are such.
    if (d == 1.0f || d == UNIT_NORM_ABOVE) {
      return *this;
    }
    const float mag = std::sqrt(d);
    if (mag < Mathf::EPSILON) {
      return Identity();
    }
    return {x / mag, y / mag, z / mag, w / mag};
  }
  void Normalize() { *this = Normalized(); }

  // Degrees; a zero axis gives identity.
  static Quat AngleAxis(float degrees, Vec3 axis);
  void ToAngleAxis(float& degrees, Vec3& axis) const;

  // Applies Z, then X, then Y (degrees).
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Inverse of Euler; each angle in [0, 360). At gimbal lock z is 0.
  Vec3 EulerAngles() const;

  // Rotation whose Forward is `forward` and whose Up leans towards `up`.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  static Quat FromToRotation(Vec3 from, Vec3 to);
  // Rotation taking the unit axes to the given orthonormal basis.
  static Quat FromBasis(Vec3 right, Vec3 up, Vec3 forward);

  // Degrees between two rotations, [0, 180].
  static float Angle(Quat a, Quat b);
  static Quat Lerp(Quat a, Quat b, float t);
  static Quat LerpUnclamped(Quat a, Quat b, float t);
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat SlerpUnclamped(Quat a, Quat b, float t);
  static Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta);

  // True when both describe the same rotation, including q versus -q.
  static bool SameRotation(Quat a, Quat b) { return Mathf::Abs(Dot(a, b)) > 1.0f - DOT_EPSILON; }
};

// Compares the raw dot, so q != -q; SameRotation ignores the sign.
constexpr bool operator==(Quat a, Quat b) { return Quat::Dot(a, b) > 1.0f - Quat::DOT_EPSILON; }
constexpr bool operator!=(Quat a, Quat b) { return !(a == b); }

}  // namespace ml
