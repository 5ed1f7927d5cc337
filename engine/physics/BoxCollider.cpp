/*
 * Combines a box's local size with its transform's rotation and scale into an oriented world box;
 * SetSize and Fields both notify the base class after size_ may have changed.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  ShapeChanged();
}

WorldShape BoxCollider::ComputeWorldShape() const {
  const Transform& t = GetTransform();
  const Quat r = t.Rotation();
  const Vec3 s = t.LossyScale();
  const Vec3 axes[3] = {r * Vec3::Right(), r * Vec3::Up(), r * Vec3::Forward()};
  // Absolute values keep the half extents non-negative under mirroring: size 2 at scale -3 gives
  // 3.
  const Vec3 half{std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f, std::fabs(size_.z * s.z) * 0.5f};
  return WorldShape::Box(WorldCenter(t), axes, half);
}

void BoxCollider::Fields(FieldVisitor& f) {
  Collider::Fields(f);
  f("size", size_);
  FieldsVisited();
}

}  // namespace ml
