#pragma once
#include "engine/math/Vec3.h"
#include "engine/physics/WorldShape.h"

namespace ml {

// Closest-point helpers of the narrow phase. Boxes are solid.
namespace ClosestPoints {

// Parameter in [0, 1] of the point of segment a–b nearest to p.
float OnSegment(Vec3 p, Vec3 a, Vec3 b);

// Nearest points of segments p1–q1 and p2–q2; returns their squared distance.
float SegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2);

// Point of the box nearest to p (p itself when inside).
Vec3 OnBox(const WorldShape& box, Vec3 p);

// Nearest points of segment a–b and the box; returns their squared distance
// (0 when the segment touches or crosses the box).
float SegmentBox(Vec3 a, Vec3 b, const WorldShape& box, Vec3& onSegment, Vec3& onBox);

// Whether segment a–b comes within `radius` of the box (a capsule overlap):
// most cases are settled by face-axis separation or an end inside reach,
// the rest by SegmentBox.
// `slack` receives a lower bound on the relative motion that could change
// the answer.
bool SegmentWithinBox(Vec3 a, Vec3 b, const WorldShape& box, float radius, float& slack);

}  // namespace ClosestPoints
}  // namespace ml
