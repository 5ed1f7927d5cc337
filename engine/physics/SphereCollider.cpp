/*
 * Gives the sphere collider its world shape, and reports radius changes through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

WorldShape SphereCollider::ComputeWorldShape() const {
  const Transform& t = GetTransform();
  const Vec3 s = t.LossyScale();
  // A radius of 0.5 under scale (1, -3, 2) becomes 1.5; absolute values keep mirrored scales and
  // negative radii from giving a negative size.
  const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return WorldShape::Sphere(WorldCenter(t), std::fabs(radius_) * scale);
}

void SphereCollider::Fields(FieldVisitor& f) {
  Collider::Fields(f);
  f("radius", radius_);
  FieldsVisited();
}

}  // namespace ml
