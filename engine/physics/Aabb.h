#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/Vec3.h"

namespace ml {

// Axis-aligned box in world space, used by the broad phase and for bounds.
struct Aabb {
  Vec3 min;
  Vec3 max;

  static Aabb Around(Vec3 centre, Vec3 halfExtents) { return {centre - halfExtents, centre + halfExtents}; }
  static Aabb Union(const Aabb& a, const Aabb& b) { return {Vec3::Min(a.min, b.min), Vec3::Max(a.max, b.max)}; }

  Vec3 Centre() const { return (min + max) * 0.5f; }
  Vec3 Extents() const { return (max - min) * 0.5f; }
  // Half the surface area: the cost measure of the tree.
  float HalfArea() const {
    const Vec3 d = max - min;
    return d.x * d.y + d.y * d.z + d.z * d.x;
  }
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
  bool Contains(const Aabb& o) const {
    return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && o.max.x <= max.x && o.max.y <= max.y &&
           o.max.z <= max.z;
  }
  Aabb Expanded(float margin) const {
    const Vec3 m{margin, margin, margin};
    return {min - m, max + m};
  }
  Aabb Translated(Vec3 d) const { return {min + d, max + d}; }
};

// A ray prepared for slab tests against many boxes.
struct RaySlab {
  Vec3 origin;
  Vec3 invDir;

  RaySlab(Vec3 o, Vec3 dir) : origin(o), invDir(Inv(dir.x), Inv(dir.y), Inv(dir.z)) {}

  // True when the ray meets `box` within [0, maxT]. Tree walks call this
  // for every node they reach, so it runs without branches: t0 only grows
  // and t1 only shrinks, so one check at the end answers as a check per axis.
  // The axes are spelled out: an indexed Vec3 picks its member by branches.
  bool Hits(const Aabb& box, float maxT) const {
    float t0 = 0, t1 = maxT;
    Slab(box.min.x, box.max.x, origin.x, invDir.x, t0, t1);
    Slab(box.min.y, box.max.y, origin.y, invDir.y, t0, t1);
    Slab(box.min.z, box.max.z, origin.z, invDir.z, t0, t1);
    return !(t0 > t1);
  }

 private:
  static void Slab(float min, float max, float from, float inv, float& t0, float& t1) {
    const float a = (min - from) * inv;
    const float b = (max - from) * inv;
    const float lo = a > b ? b : a;
    const float hi = a > b ? a : b;
    // NaN (0 * inf on a slab face) must not reject: max/min keep t0/t1.
    t0 = lo > t0 ? lo : t0;
    t1 = hi < t1 ? hi : t1;
  }
  static float Inv(float v) { return v != 0 ? 1.f / v : (std::signbit(v) ? -1e30f : 1e30f); }
};

}  // namespace ml
