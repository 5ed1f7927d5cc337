#pragma once
#include "engine/math/Vec3.h"
#include "engine/physics/WorldShape.h"

namespace ml {

// Separating-axis tests of oriented boxes (and of a segment against a box).
namespace BoxSeparation {

bool Overlap(const WorldShape& a, const WorldShape& b);
// Overlap plus a lower bound on how far the boxes must move relative to
// each other before the answer can change (a separating gap, or the depth).
bool Contact(const WorldShape& a, const WorldShape& b, float& slack);

// Smallest translation of `moving` along a separating-axis candidate that
// parts it from `fixed`: unit direction and length. False when apart.
bool Penetration(const WorldShape& moving, const WorldShape& fixed, Vec3& normal, float& depth);

// The same for the segment a–b crossing the box: the direction and length
// that carry the segment out of it.
bool SegmentPenetration(Vec3 a, Vec3 b, const WorldShape& box, Vec3& normal, float& depth);

}  // namespace BoxSeparation
}  // namespace ml
