/*
 * Tests pairs of world shapes for overlap and measures how firmly the answer holds. Pairs are
 * first ordered by kind, so each mix of shapes needs one routine, and spheres and capsules are
 * reduced to a distance between cores compared with their radii. For a box against a rounded
 * shape, a second form also describes the box face being touched. MotionBound limits how far a
 * shape's points can have moved between two poses.
 */
#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxSeparation.h"
#include "engine/physics/ClosestPoints.h"

namespace ml {
namespace {

// Two rounded cores `dist` apart with radii summing to `reach`.
bool Rounded(float dist, float reach, float& slack) {
  // Slack is the change in distance that would bring the pair to the boundary, whichever side it
  // is on: with reach 5, distances 3 and 7 both give 2. Exact touching counts as overlap.
  slack = std::fabs(dist - reach);
  return dist <= reach;
}

bool SphereSphere(const WorldShape& a, const WorldShape& b, float& slack) {
  return Rounded((a.centre - b.centre).Magnitude(), a.radius + b.radius, slack);
}

bool SphereBox(const WorldShape& s, const WorldShape& box, float& slack) {
  const Vec3 l = box.ToLocal(s.centre);
  float outside = 0, inside = 1e30f;
  for (int i = 0; i < 3; ++i) {
    // Negative while the centre lies between this axis's two faces. The positive excesses add up,
    // squared, to the distance from the box, and the smallest depth tells how near the closest
    // face is.
    const float ex = std::fabs(l[i]) - box.half[i];
    if (ex > 0) outside += ex * ex;
    inside = std::min(inside, -ex);
  }
  if (outside > 0) return Rounded(std::sqrt(outside), s.radius, slack);
  // A centre 0.5 below the nearest face with radius 1 has slack 1.5.
  slack = s.radius + inside;  // centre inside: it must leave, then the radius
  return true;
}

bool SphereCapsule(const WorldShape& s, const WorldShape& c, float& slack) {
  const Vec3 p = c.a + (c.b - c.a) * ClosestPoints::OnSegment(s.centre, c.a, c.b);
  return Rounded((s.centre - p).Magnitude(), s.radius + c.radius, slack);
}

bool CapsuleCapsule(const WorldShape& a, const WorldShape& b, float& slack) {
  Vec3 c1, c2;
  const float d2 = ClosestPoints::SegmentSegment(a.a, a.b, b.a, b.b, c1, c2);
  return Rounded(std::sqrt(d2), a.radius + b.radius, slack);
}

}  // namespace

bool ShapesOverlap(const WorldShape& a, const WorldShape& b, float& slack) {
  // Swapping is fine for slack, which has no direction. Equal kinds are not swapped, so this
  // recurses at most once.
  if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) return ShapesOverlap(b, a, slack);
  // Ordered kinds: Box < Sphere < Capsule.
  switch (a.kind) {
    case ShapeKind::Box:
      switch (b.kind) {
        case ShapeKind::Box: return BoxSeparation::Contact(a, b, slack);
        case ShapeKind::Sphere: return SphereBox(b, a, slack);
        case ShapeKind::Capsule: return ClosestPoints::SegmentWithinBox(b.a, b.b, a, b.radius, slack);
      }
      break;
    case ShapeKind::Sphere: return b.kind == ShapeKind::Sphere ? SphereSphere(a, b, slack) : SphereCapsule(a, b, slack);
    case ShapeKind::Capsule: return CapsuleCapsule(a, b, slack);
  }
  slack = 0;
  return false;
}

// Fills face only for an overlapping box and sphere or capsule; otherwise it stays at its default.
// The normal belongs to the first shape's motion, so swapping the arguments flips it.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b, float& slack, FaceContact& face) {
  face = FaceContact{};
  if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) {
    const bool overlap = ShapesOverlap(b, a, slack, face);
    face.normal = -face.normal;
    return overlap;
  }
  const bool overlap = ShapesOverlap(a, b, slack);
  if (!overlap || a.kind != ShapeKind::Box || b.kind == ShapeKind::Box) return overlap;
  if (b.kind == ShapeKind::Sphere) {
    face = FaceContactOf(b.centre, b.radius, a);
  } else {
    // Tries one end of the core, then the other if the first gives no valid face.
    face = FaceContactOf(b.a, b.radius, a);
    if (!face.Valid()) face = FaceContactOf(b.b, b.radius, a);
  }
  // Found for the rounded shape's motion; the box comes first here.
  face.normal = -face.normal;
  return overlap;
}

// Treats p as the centre of a sphere and succeeds only when it lies beyond the box along exactly
// one axis and within radius of that face. A centre inside the box gives an empty result.
FaceContact FaceContactOf(Vec3 p, float radius, const WorldShape& box) {
  const Vec3 l = box.ToLocal(p);
  int outside = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(l[i]) <= box.half[i]) continue;
    if (outside >= 0) return {};  // before an edge or a corner
    outside = i;
  }
  if (outside < 0) return {};
  const int i = outside, j = (i + 1) % 3, k = (i + 2) % 3;
  const float dist = std::fabs(l[i]) - box.half[i];
  if (dist > radius) return {};
  FaceContact f;
  f.normal = l[i] > 0 ? box.axis[i] : -box.axis[i];
  f.across = box.axis[j];
  f.other = box.axis[k];
  // With half size 1, centre at 1.25 and radius 0.5, moving out by 0.25 parts them, while going in
  // takes 2.75, through the box and clear of the far face.
  f.out = radius - dist;
  f.in = 2 * box.half[i] + dist + radius;
  // How far the centre can slide sideways before it is no longer over the face.
  f.acrossRoom = box.half[j] - std::fabs(l[j]);
  f.otherRoom = box.half[k] - std::fabs(l[k]);
  return f;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  float slack = 0;
  return ShapesOverlap(a, b, slack);
}

// An upper bound, not the exact motion; a change of kind has no limit.
float MotionBound(const WorldShape& from, const WorldShape& to) {
  if (from.kind != to.kind) return INFINITY;
  switch (to.kind) {
    case ShapeKind::Sphere: return (to.centre - from.centre).Magnitude() + std::fabs(to.radius - from.radius);
    case ShapeKind::Capsule:
      // Every point of the core is a blend of its ends.
      return std::max((to.a - from.a).Magnitude(), (to.b - from.b).Magnitude()) + std::fabs(to.radius - from.radius);
    case ShapeKind::Box: {
      float m = (to.centre - from.centre).Magnitude();
      // A box point is the centre plus at most one half-extent along each axis, so the shifts of
      // these vectors add up to a bound that covers turning and resizing too.
      for (int i = 0; i < 3; ++i) m += (to.axis[i] * to.half[i] - from.axis[i] * from.half[i]).Magnitude();
      return m;
    }
  }
  return INFINITY;
}

}  // namespace ml
