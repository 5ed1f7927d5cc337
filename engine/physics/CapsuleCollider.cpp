/*
 * Builds a world capsule, a segment plus a radius, from the local radius, full height and axis
 * index under the transform's rotation and scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  if (direction < 0 || direction > 2) return;
  direction_ = direction;
  ShapeChanged();
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
  const Transform& t = GetTransform();
  const Vec3 s = t.LossyScale();
  const int d = std::clamp(direction_, 0, 2);
  // With d = 1 the other axes are 2 and 0, so scale (1, 2, 3) multiplies the radius by 3.
  const float radialScale = std::max(std::fabs(s[(d + 1) % 3]), std::fabs(s[(d + 2) % 3]));
  const float r = std::fabs(radius_) * radialScale;
  // The floor of r keeps halfHeight - r from going negative. Unscaled, height 2 and radius 0.5 put
  // the segment ends 0.5 either side of the centre.
  const float halfHeight = std::max(std::fabs(height_ * s[d]) * 0.5f, r);
  Vec3 localAxis;
  localAxis[d] = 1;
  const Vec3 axis = t.Rotation() * localAxis;
  const Vec3 c = WorldCenter(t);
  const Vec3 offset = axis * (halfHeight - r);
  return WorldShape::Capsule(c - offset, c + offset, r);
}

void CapsuleCollider::Fields(FieldVisitor& f) {
  Collider::Fields(f);
  f("radius", radius_);
  f("height", height_);
  f("direction", direction_);
  // A visitor can write direction_ without passing SetDirection's range check.
  direction_ = std::clamp(direction_, 0, 2);
  FieldsVisited();
}

}  // namespace ml
