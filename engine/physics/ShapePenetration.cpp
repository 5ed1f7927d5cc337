/*
 * Finds the push that separates two overlapping shapes by reducing each pair of kinds to one of a
 * few tests. Spheres and capsules are treated as a core point or segment with a radius, so most
 * pairs come down to the nearest core points and the sum of radii. The normal points from the
 * fixed shape towards the moving one; pairs solved with the roles swapped have it negated.
 */
#include "engine/physics/ShapePenetration.h"

#include <cmath>
#include <utility>

#include "engine/physics/BoxSeparation.h"
#include "engine/physics/ClosestPoints.h"

namespace ml {
namespace {

constexpr float CONTACT_EPS = 1e-6f;

// Direction used when two cores coincide and no better hint exists.
Vec3 Fallback(Vec3 hint) {
  // A hint that normalizes to zero, as for coinciding centres, gives up, so the caller still gets
  // a unit vector.
  const Vec3 n = hint.Normalized();
  return n == Vec3::Zero() ? Vec3::Up() : n;
}

// Two rounded cores at their nearest points p (moving) and q (fixed).
bool Rounded(Vec3 p, Vec3 q, float radii, Vec3 hint, Vec3& normal, float& depth) {
  const Vec3 d = p - q;
  const float dist2 = d.SqrMagnitude();
  // Comparing squares spares separated pairs the root. With radii summing to 1 and cores 0.75
  // apart, depth becomes 0.25; at exactly 1 apart it is 0 and the result is false.
  if (dist2 > radii * radii) return false;
  const float dist = std::sqrt(dist2);
  normal = dist > CONTACT_EPS ? d / dist : Fallback(hint);
  depth = radii - dist;
  return depth > 0;
}

// A point (radius r) against a box, from the box's side.
bool PointBox(Vec3 p, float r, const WorldShape& box, Vec3& normal, float& depth) {
  const Vec3 l = box.ToLocal(p);
  const bool inside = std::fabs(l.x) <= box.half.x && std::fabs(l.y) <= box.half.y && std::fabs(l.z) <= box.half.z;
  if (!inside) return Rounded(p, ClosestPoints::OnBox(box, p), r, p - box.centre, normal, depth);
  // With the point inside, the shortest way out is through the nearest face. For half extents (1,
  // 2, 3) and local point (0.5, 0, -2.8) the gaps are 0.5, 2 and 0.2, so the push goes along -z
  // with depth 0.2 + r.
  int face = 0;
  float least = box.half.x - std::fabs(l.x);
  for (int i = 1; i < 3; ++i) {
    const float gap = box.half[i] - std::fabs(l[i]);
    if (gap < least) {
      least = gap;
      face = i;
    }
  }
  normal = box.axis[face] * (l[face] < 0 ? -1.f : 1.f);
  depth = least + r;
  return true;
}

bool SegmentBox(Vec3 a, Vec3 b, float r, const WorldShape& box, Vec3& normal, float& depth) {
  Vec3 onSeg, onBox;
  const float d2 = ClosestPoints::SegmentBox(a, b, box, onSeg, onBox);
  // Only a segment clear of the box has a usable direction between its nearest points; once they
  // meet, the axis test must supply the normal.
  if (d2 > CONTACT_EPS * CONTACT_EPS) return Rounded(onSeg, onBox, r, onSeg - box.centre, normal, depth);
  if (!BoxSeparation::SegmentPenetration(a, b, box, normal, depth)) return false;
  depth += r;
  return true;
}

// `normal` is taken by reference, so the test in the first argument has already written it when it
// is negated here.
bool Flip(bool hit, Vec3& normal) {
  normal = -normal;
  return hit;
}

}  // namespace

bool ShapePenetration(const WorldShape& m, const WorldShape& f, Vec3& normal, float& depth) {
  using K = ShapeKind;
  const Vec3 hint = m.centre - f.centre;
  switch (m.kind) {
    case K::Sphere:
      switch (f.kind) {
        case K::Sphere: return Rounded(m.centre, f.centre, m.radius + f.radius, hint, normal, depth);
        case K::Box: return PointBox(m.centre, m.radius, f, normal, depth);
        case K::Capsule: {
          const Vec3 q = f.a + (f.b - f.a) * ClosestPoints::OnSegment(m.centre, f.a, f.b);
          return Rounded(m.centre, q, m.radius + f.radius, hint, normal, depth);
        }
      }
      break;
    case K::Capsule:
      switch (f.kind) {
        case K::Sphere: {
          const Vec3 p = m.a + (m.b - m.a) * ClosestPoints::OnSegment(f.centre, m.a, m.b);
          return Rounded(p, f.centre, m.radius + f.radius, hint, normal, depth);
        }
        case K::Capsule: {
          Vec3 p, q;
          ClosestPoints::SegmentSegment(m.a, m.b, f.a, f.b, p, q);
          // The direction perpendicular to both segments parts crossing cores; it is turned to
          // face the moving capsule. Parallel segments give zero, and the centre difference serves
          // instead.
          const Vec3 crossHint = Vec3::Cross(m.b - m.a, f.b - f.a);
          const Vec3 h = Vec3::Dot(crossHint, hint) < 0 ? -crossHint : crossHint;
          return Rounded(p, q, m.radius + f.radius, h == Vec3::Zero() ? hint : h, normal, depth);
        }
        case K::Box: return SegmentBox(m.a, m.b, m.radius, f, normal, depth);
      }
      break;
    case K::Box:
      switch (f.kind) {
        case K::Box: return BoxSeparation::Penetration(m, f, normal, depth);
        case K::Sphere: return Flip(PointBox(f.centre, f.radius, m, normal, depth), normal);
        case K::Capsule: return Flip(SegmentBox(f.a, f.b, f.radius, m, normal, depth), normal);
      }
      break;
  }
  return false;
}

}  // namespace ml
