/*
 * Forwards the longer Vec3 operations to the VecOps functions shared with Vec2.
 */
#include "engine/math/Vec3.h"

namespace ml {

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
  return VecOps::MoveTowards(current, target, maxDistanceDelta);
}

Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength) { return VecOps::ClampMagnitude(v, maxLength); }

float Vec3::Angle(Vec3 from, Vec3 to) { return VecOps::Angle(from, to); }

float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  // The cross product points along or against the axis, which decides the sign: Forward to Right
  // about Up crosses to Up, giving +90.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vec3 Vec3::SmoothDamp(Vec3 current, Vec3 target, Vec3& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
  return VecOps::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace ml
