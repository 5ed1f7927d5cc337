#include "engine/physics/WorldShape.h"

#include <cmath>

namespace ml {

WorldShape WorldShape::Box(Vec3 centre, const Vec3 (&axes)[3], Vec3 halfExtents) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.centre = centre;
  for (int i = 0; i < 3; ++i) s.axis[i] = axes[i];
  s.half = halfExtents;
  return s;
}

WorldShape WorldShape::Sphere(Vec3 centre, float radius) {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.centre = centre;
  s.radius = radius;
  return s;
}

WorldShape WorldShape::Capsule(Vec3 a, Vec3 b, float radius) {
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.centre = (a + b) * 0.5f;
  s.a = a;
  s.b = b;
  s.radius = radius;
  return s;
}

Aabb WorldShape::Bounds() const {
  switch (kind) {
    case ShapeKind::Box: {
      Vec3 e;
      for (int i = 0; i < 3; ++i)
        e[i] = std::fabs(axis[0][i]) * half.x + std::fabs(axis[1][i]) * half.y + std::fabs(axis[2][i]) * half.z;
      return Aabb::Around(centre, e);
    }
    case ShapeKind::Sphere:
      return Aabb::Around(centre, {radius, radius, radius});
    case ShapeKind::Capsule: {
      const Vec3 r{radius, radius, radius};
      return {Vec3::Min(a, b) - r, Vec3::Max(a, b) + r};
    }
  }
  return {};
}

WorldShape WorldShape::Translated(Vec3 d) const {
  WorldShape s = *this;
  s.centre += d;
  s.a += d;
  s.b += d;
  return s;
}

}  // namespace ml
