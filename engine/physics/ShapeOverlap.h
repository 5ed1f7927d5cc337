#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/Vec3.h"
#include "engine/physics/WorldShape.h"

namespace ml {

// Why a sphere or capsule overlaps a box when its core's nearest point lies
// in front of one face, within reach: moving across the face, or towards
// the box, changes nothing until that point leaves the face's region. A
// resting contact slides for free, where a single distance bound would be
// used up at once. Room is given for the motion of the first shape of the
// test relative to the second.
struct FaceContact {
  Vec3 normal;  // moving along it uses up `out`, against it `in`
  Vec3 across;  // the box's two axes in the face
  Vec3 other;
  float out = -1;  // negative: no face contact
  float in = 0;
  float acrossRoom = 0;
  float otherRoom = 0;

  bool Valid() const { return out >= 0; }
  // How much further the shapes may move, any point of either, before the
  // overlap can end, after a relative translation `move` plus any other
  // motion of at most `warp` (turning, resizing); negative once it may have.
  float Room(Vec3 move, float warp) const {
    const float n = Vec3::Dot(move, normal);
    float room = out - (n + warp);
    room = std::min(room, in - (warp - n));
    room = std::min(room, acrossRoom - (std::fabs(Vec3::Dot(move, across)) + warp));
    return std::min(room, otherRoom - (std::fabs(Vec3::Dot(move, other)) + warp));
  }
};

// Exact overlap test of two shapes; touching counts as overlapping.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

// The same answer plus `slack`: a lower bound on how far the shapes must
// move relative to each other (any point of either) before it can change.
// The step skips pairs whose shapes have moved less than that since.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b, float& slack);
// The same, and `face` describes a face contact when that decided it
// (otherwise face.Valid() is false).
bool ShapesOverlap(const WorldShape& a, const WorldShape& b, float& slack, FaceContact& face);

// An upper bound on how far any point of a shape moved between two poses.
float MotionBound(const WorldShape& from, const WorldShape& to);
// The same once the move of the centre is taken out: 0 for a pure
// translation, and MotionBound <= |centre move| + WarpBound. Inline: every
// refit of a mover needs it.
inline float WarpBound(const WorldShape& from, const WorldShape& to) {
  if (from.kind != to.kind) return INFINITY;
  switch (to.kind) {
    case ShapeKind::Sphere: return std::fabs(to.radius - from.radius);
    case ShapeKind::Capsule:
      // One root: sqrt is monotonic and exactly rounded, so the larger
      // square gives the larger length bit for bit.
      return std::sqrt(std::max(((to.a - to.centre) - (from.a - from.centre)).SqrMagnitude(),
                                ((to.b - to.centre) - (from.b - from.centre)).SqrMagnitude())) +
             std::fabs(to.radius - from.radius);
    case ShapeKind::Box: {
      float m = 0;
      for (int i = 0; i < 3; ++i) m += (to.axis[i] * to.half[i] - from.axis[i] * from.half[i]).Magnitude();
      return m;
    }
  }
  return INFINITY;
}

// Face contact of a point `p` of a rounded core with reach `radius` against
// `box`, for motion of the rounded shape relative to the box; invalid
// unless p lies in front of exactly one face and within reach.
FaceContact FaceContactOf(Vec3 p, float radius, const WorldShape& box);

}  // namespace ml
