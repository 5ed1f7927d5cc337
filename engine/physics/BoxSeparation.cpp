#include "engine/physics/BoxSeparation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ml::BoxSeparation {
namespace {

// Cross products of nearly parallel edges carry no new information (the
// face axes already decide) and would only add rounding noise.
constexpr float MIN_EDGE_AXIS_SQR = 1e-6f;
// Edge axes must be clearly better than a face axis before one is chosen.
constexpr float EDGE_PREFERENCE = 0.95f;

float Radius(const WorldShape& box, Vec3 axis) {
  return box.half.x * std::fabs(Vec3::Dot(box.axis[0], axis)) + box.half.y * std::fabs(Vec3::Dot(box.axis[1], axis)) +
         box.half.z * std::fabs(Vec3::Dot(box.axis[2], axis));
}

struct Best {
  float overlap = std::numeric_limits<float>::infinity();
  Vec3 axis;
  bool separated = false;
  float gap = 0;  // along the separating axis found
};

// Overlap of the two boxes along the unit axis; marks `best` when apart.
void TestAxis(const WorldShape& a, const WorldShape& b, Vec3 axis, float preference, Best& best) {
  const float dist = Vec3::Dot(b.centre - a.centre, axis);
  const float overlap = Radius(a, axis) + Radius(b, axis) - std::fabs(dist);
  if (overlap < 0) {
    best.separated = true;
    best.gap = -overlap;
    return;
  }
  if (overlap < best.overlap * preference) {
    best.overlap = overlap;
    best.axis = dist < 0 ? -axis : axis;  // points from a to b
  }
}

Best Separate(const WorldShape& a, const WorldShape& b) {
  Best best;
  for (int i = 0; i < 3 && !best.separated; ++i) TestAxis(a, b, a.axis[i], 1.f, best);
  for (int i = 0; i < 3 && !best.separated; ++i) TestAxis(a, b, b.axis[i], 1.f, best);
  for (int i = 0; i < 3 && !best.separated; ++i) {
    for (int j = 0; j < 3 && !best.separated; ++j) {
      const Vec3 l = Vec3::Cross(a.axis[i], b.axis[j]);
      const float len2 = l.SqrMagnitude();
      if (len2 < MIN_EDGE_AXIS_SQR) continue;
      TestAxis(a, b, l / std::sqrt(len2), EDGE_PREFERENCE, best);
    }
  }
  return best;
}

}  // namespace

bool Overlap(const WorldShape& a, const WorldShape& b) { return !Separate(a, b).separated; }

bool Contact(const WorldShape& a, const WorldShape& b, float& slack) {
  const Best best = Separate(a, b);
  // Edge axes are chosen only when clearly better, so the true depth may be
  // up to that much smaller: scale the bound down to stay below it.
  slack = best.separated ? best.gap : best.overlap * EDGE_PREFERENCE;
  return !best.separated;
}

bool Penetration(const WorldShape& moving, const WorldShape& fixed, Vec3& normal, float& depth) {
  const Best best = Separate(fixed, moving);
  if (best.separated) return false;
  normal = best.axis;
  depth = best.overlap;
  return true;
}

bool SegmentPenetration(Vec3 a, Vec3 b, const WorldShape& box, Vec3& normal, float& depth) {
  const Vec3 u = b - a;
  Vec3 axes[6];
  int n = 0;
  for (int i = 0; i < 3; ++i) axes[n++] = box.axis[i];
  for (int i = 0; i < 3; ++i) {
    const Vec3 l = Vec3::Cross(u, box.axis[i]);
    const float len2 = l.SqrMagnitude();
    if (len2 >= MIN_EDGE_AXIS_SQR * u.SqrMagnitude() && len2 > 0) axes[n++] = l / std::sqrt(len2);
  }
  float bestOverlap = std::numeric_limits<float>::infinity();
  for (int k = 0; k < n; ++k) {
    const Vec3 l = axes[k];
    const float sa = Vec3::Dot(a, l), sb = Vec3::Dot(b, l);
    const float segMin = std::min(sa, sb), segMax = std::max(sa, sb);
    const float c = Vec3::Dot(box.centre, l), r = Radius(box, l);
    const float pushUp = c + r - segMin;      // move along +l
    const float pushDown = segMax - (c - r);  // move along -l
    if (pushUp < 0 || pushDown < 0) return false;
    const float overlap = std::min(pushUp, pushDown) * (k < 3 ? 1.f : 1.f / EDGE_PREFERENCE);
    if (overlap < bestOverlap) {
      bestOverlap = overlap;
      normal = pushUp <= pushDown ? l : -l;
      depth = std::min(pushUp, pushDown);
    }
  }
  return n > 0;
}

}  // namespace ml::BoxSeparation
