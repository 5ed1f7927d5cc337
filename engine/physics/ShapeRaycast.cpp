/*
 * Intersects a ray with one shape: slabs for a box, a quadratic for a sphere, and both end spheres
 * plus a cylinder for a capsule. Starts strictly inside are rejected first. For rounded shapes the
 * start is then moved along the ray, and the skipped length is added back before the distance
 * limit is applied. The formulas leave out the squared length of the direction, so it must be a
 * unit vector.
 */
#include "engine/physics/ShapeRaycast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/ClosestPoints.h"

namespace ml {
namespace {
constexpr float NO_HIT = std::numeric_limits<float>::infinity();
constexpr float PARALLEL_EPS = 1e-9f;

// Entry parameter of a ray starting outside the sphere, or NO_HIT.
float SphereEntry(Vec3 centre, float radius, Vec3 o, Vec3 d) {
  const Vec3 m = o - centre;
  const float b = Vec3::Dot(m, d);
  const float c = m.SqrMagnitude() - radius * radius;
  if (b > 0 && c > 0) return NO_HIT;  // outside and pointing away
  // With the centre 5 ahead and radius 1, b is -5 and c is 24, so disc is 1 and the entry is at 5
  // - 1 = 4.
  const float disc = b * b - c;
  if (disc < 0) return NO_HIT;
  const float t = -b - std::sqrt(disc);
  return t < 0 ? 0 : t;
}

bool RaySphere(const WorldShape& s, Vec3 o, Vec3 d, float& t, Vec3& n) {
  if ((o - s.centre).SqrMagnitude() < s.radius * s.radius) return false;
  t = SphereEntry(s.centre, s.radius, o, d);
  if (t == NO_HIT) return false;
  n = (o + d * t - s.centre).Normalized();
  return true;
}

bool RayBox(const WorldShape& s, Vec3 o, Vec3 d, float& t, Vec3& n) {
  // In the box's frame the faces are axis-aligned, and since the axes are unit vectors, ray
  // parameters remain world distances.
  const Vec3 lo = s.ToLocal(o);
  const Vec3 ld{Vec3::Dot(d, s.axis[0]), Vec3::Dot(d, s.axis[1]), Vec3::Dot(d, s.axis[2])};
  if (std::fabs(lo.x) < s.half.x && std::fabs(lo.y) < s.half.y && std::fabs(lo.z) < s.half.z) return false;
  float enter = -NO_HIT, exit = NO_HIT;
  int face = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to a slab never crosses its planes, so it either misses or leaves the
    // interval alone; dividing here would blow up.
    if (std::fabs(ld[i]) < PARALLEL_EPS) {
      if (std::fabs(lo[i]) > s.half[i]) return false;
      continue;
    }
    float t0 = (-s.half[i] - lo[i]) / ld[i];
    float t1 = (s.half[i] - lo[i]) / ld[i];
    if (t0 > t1) std::swap(t0, t1);
    // The ray is in the box only once it has entered all slabs, so the latest entry decides both
    // distance and face. For half extent 1, start -3 and direction +1, the slab spans 2 to 4.
    if (t0 > enter) {
      enter = t0;
      face = i;
    }
    if (t1 < exit) exit = t1;
    if (enter > exit) return false;
  }
  // No face means that no axis had a usable direction; a negative exit puts the whole box behind
  // the start.
  if (face < 0 || exit < 0) return false;
  t = enter < 0 ? 0 : enter;
  n = s.axis[face] * (ld[face] > 0 ? -1.f : 1.f);
  return true;
}

bool RayCapsule(const WorldShape& s, Vec3 o, Vec3 d, float& t, Vec3& n) {
  const Vec3 ba = s.b - s.a;
  const float r = s.radius;
  const Vec3 onAxis = s.a + ba * ClosestPoints::OnSegment(o, s.a, s.b);
  if ((o - onAxis).SqrMagnitude() < r * r) return false;

  // The capsule is the union of a finite cylinder and two end spheres; a ray
  // from outside enters the union where it first enters any of them.
  float best = NO_HIT;
  const float baba = ba.SqrMagnitude();
  if (baba > PARALLEL_EPS) {
    const Vec3 oa = o - s.a;
    const float bard = Vec3::Dot(ba, d), baoa = Vec3::Dot(ba, oa);
    // The infinite cylinder's quadratic, multiplied through by baba to avoid dividing by it; qb is
    // half the usual linear term, hence no factors of 2 or 4 below.
    const float qa = baba - bard * bard;
    const float qb = baba * Vec3::Dot(oa, d) - baoa * bard;
    const float qc = baba * oa.SqrMagnitude() - baoa * baoa - r * r * baba;
    const float h = qb * qb - qa * qc;
    // A ray almost parallel to the axis makes qa vanish; it can then enter only through an end
    // sphere.
    if (qa > PARALLEL_EPS * baba && h >= 0) {
      const float tc = (-qb - std::sqrt(h)) / qa;
      const float y = baoa + tc * bard;
      // y is the position along the axis scaled by baba, so 0 to baba is the stretch between the
      // ends. Hits beyond it belong to the end spheres.
      if (tc >= 0 && y >= 0 && y <= baba) best = tc;
    }
  }
  const float ta = SphereEntry(s.a, r, o, d);
  const float tb = SphereEntry(s.b, r, o, d);
  best = std::min(best, std::min(ta, tb));
  if (best == NO_HIT) return false;
  t = best;
  const Vec3 p = o + d * t;
  n = (p - (s.a + ba * ClosestPoints::OnSegment(p, s.a, s.b))).Normalized();
  return true;
}

// Rounded shapes are solved from a start moved up to just outside their
// bounding sphere: the quadratics lose precision with far-away origins.
float Advance(const WorldShape& s, Vec3 origin, Vec3 direction) {
  const float reach = s.radius + 0.5f * (s.b - s.a).Magnitude();
  // Distance to the plane touching the near side of the bounding sphere, so moving there cannot
  // pass an entry point. A centre 1000 ahead with reach 2 skips 998.
  const float along = Vec3::Dot(s.centre - origin, direction) - reach;
  return along > 0 ? along : 0;
}

}  // namespace

bool RaycastShape(const WorldShape& shape, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
                  Vec3& normal) {
  float t = 0;
  Vec3 n;
  bool hit = false;
  float skipped = 0;
  switch (shape.kind) {
    case ShapeKind::Box: hit = RayBox(shape, origin, direction, t, n); break;
    case ShapeKind::Sphere:
      if ((origin - shape.centre).SqrMagnitude() < shape.radius * shape.radius) return false;
      skipped = Advance(shape, origin, direction);
      hit = RaySphere(shape, origin + direction * skipped, direction, t, n);
      break;
    case ShapeKind::Capsule: {
      const Vec3 onAxis = shape.a + (shape.b - shape.a) * ClosestPoints::OnSegment(origin, shape.a, shape.b);
      if ((origin - onAxis).SqrMagnitude() < shape.radius * shape.radius) return false;
      skipped = Advance(shape, origin, direction);
      hit = RayCapsule(shape, origin + direction * skipped, direction, t, n);
      break;
    }
  }
  t += skipped;
  // The outputs are written only after this check, so a miss leaves the caller's values untouched.
  if (!hit || t > maxDistance) return false;
  distance = t;
  normal = n;
  return true;
}

}  // namespace ml
