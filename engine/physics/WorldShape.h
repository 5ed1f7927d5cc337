#pragma once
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
  Vec3 half;                                                      // box only
  Vec3 a, b;                                                      // capsule only
  float radius = 0;                                               // sphere, capsule

  static WorldShape Box(Vec3 centre, const Vec3 (&axes)[3], Vec3 halfExtents);
  static WorldShape Sphere(Vec3 centre, float radius);
  static WorldShape Capsule(Vec3 a, Vec3 b, float radius);

  Aabb Bounds() const;
  WorldShape Translated(Vec3 d) const;
  // World point to the box's frame and back (box only).
  Vec3 ToLocal(Vec3 p) const {
    const Vec3 d = p - centre;
    return {Vec3::Dot(d, axis[0]), Vec3::Dot(d, axis[1]), Vec3::Dot(d, axis[2])};
  }
  Vec3 ToWorldDir(Vec3 local) const { return axis[0] * local.x + axis[1] * local.y + axis[2] * local.z; }
};

}  // namespace ml
