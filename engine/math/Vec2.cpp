/*
 * Forwards the longer Vec2 operations to the VecOps functions that Vec3 uses too.
 */
#include "engine/math/Vec2.h"

namespace ml {

Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
  return VecOps::MoveTowards(current, target, maxDistanceDelta);
}

Vec2 Vec2::ClampMagnitude(Vec2 v, float maxLength) { return VecOps::ClampMagnitude(v, maxLength); }

float Vec2::Angle(Vec2 from, Vec2 to) { return VecOps::Angle(from, to); }

// Angle has no sign, so the 2D cross product supplies it: from (1, 0) to (0, 1) it is 1, giving
// +90.
float Vec2::SignedAngle(Vec2 from, Vec2 to) { return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x); }

Vec2 Vec2::SmoothDamp(Vec2 current, Vec2 target, Vec2& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
  return VecOps::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace ml
