#pragma once
#include <cmath>

#include "engine/math/Vec3.h"
#include "engine/physics/Aabb.h"

namespace ml {

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape placed in world space: an oriented box (centre, unit
// axes, half extents), a sphere (centre, radius) or a capsule (the segment
// a–b swept by a radius). Narrow-phase tests work on these.
struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 centre;
  Vec3 axis[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};  // box only
  Vec3 half;                                                    // box only
  Vec3 a, b;                                                    // capsule only
  float radius = 0;                                             // sphere, capsule

  // Inline: movers build one of these for every refit.
  static WorldShape Box(Vec3 centre, const Vec3 (&axes)[3], Vec3 halfExtents) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.centre = centre;
    for (int i = 0; i < 3; ++i) s.axis[i] = axes[i];
    s.half = halfExtents;
    return s;
  }
  static WorldShape Sphere(Vec3 centre, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.centre = centre;
    s.radius = radius;
    return s;
  }
  static WorldShape Capsule(Vec3 a, Vec3 b, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.centre = (a + b) * 0.5f;
    s.a = a;
    s.b = b;
    s.radius = radius;
    return s;
  }

  Aabb Bounds() const {
    switch (kind) {
      case ShapeKind::Box: {
        Vec3 e;
        for (int i = 0; i < 3; ++i)
          e[i] = std::fabs(axis[0][i]) * half.x + std::fabs(axis[1][i]) * half.y + std::fabs(axis[2][i]) * half.z;
        return Aabb::Around(centre, e);
      }
      case ShapeKind::Sphere: return Aabb::Around(centre, {radius, radius, radius});
      case ShapeKind::Capsule: {
        const Vec3 r{radius, radius, radius};
        return {Vec3::Min(a, b) - r, Vec3::Max(a, b) + r};
      }
    }
    return {};
  }
  WorldShape Translated(Vec3 d) const;
  // World point to the box's frame and back (box only).
  Vec3 ToLocal(Vec3 p) const {
    const Vec3 d = p - centre;
    return {Vec3::Dot(d, axis[0]), Vec3::Dot(d, axis[1]), Vec3::Dot(d, axis[2])};
  }
  Vec3 ToWorldDir(Vec3 local) const { return axis[0] * local.x + axis[1] * local.y + axis[2] * local.z; }
};

}  // namespace ml
