/*
 * Finds nearest points among points, segments and oriented boxes. Box queries work in the box's
 * local frame, where it spans -half..half on each axis: OnBox clamps a point there, and SegmentBox
 * first finds the best place along the segment, then calls OnBox. SegmentWithinBox asks whether a
 * segment comes within a radius of the box, trying two cheap answers before the full SegmentBox
 * search.
 */
#include "engine/physics/ClosestPoints.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ml::ClosestPoints {
namespace {
// Mostly compared with squared lengths, so segments up to about 1e-6 long count as points.
constexpr float PARALLEL_EPS = 1e-12f;
}

// Returns the parameter along the segment, 0 at a and 1 at b, rather than the point; a degenerate
// segment gives 0.
float OnSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float len2 = ab.SqrMagnitude();
  if (len2 <= PARALLEL_EPS) return 0;
  return std::clamp(Vec3::Dot(p - a, ab) / len2, 0.f, 1.f);
}

float SegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vec3::Dot(d2, r);
  float s = 0, t = 0;
  if (a <= PARALLEL_EPS && e <= PARALLEL_EPS) {
    // Both are points.
  } else if (a <= PARALLEL_EPS) {
    t = std::clamp(f / e, 0.f, 1.f);
  } else {
    const float c = Vec3::Dot(d1, r);
    if (e <= PARALLEL_EPS) {
      s = std::clamp(-c / a, 0.f, 1.f);
    } else {
      const float b = Vec3::Dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments: any s works; start from the first end.
      s = denom > PARALLEL_EPS * a * e ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
      // Best t for the clamped s. If it falls outside 0..1 it is pinned to that end, and s is
      // solved again because its best value changes with t.
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.f, 1.f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.f, 1.f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
  return (c1 - c2).SqrMagnitude();
}

Vec3 OnBox(const WorldShape& box, Vec3 p) {
  const Vec3 l = box.ToLocal(p);
  const Vec3 c{std::clamp(l.x, -box.half.x, box.half.x), std::clamp(l.y, -box.half.y, box.half.y),
               std::clamp(l.z, -box.half.z, box.half.z)};
  return box.centre + box.ToWorldDir(c);
}

float SegmentBox(Vec3 a, Vec3 b, const WorldShape& box, Vec3& onSegment, Vec3& onBox) {
  // In the box frame the squared distance along the segment is a convex,
  // piecewise quadratic function of t; its pieces change where the segment
  // crosses a face plane. Minimise each piece in closed form.
  const Vec3 p = box.ToLocal(a);
  const Vec3 d = box.ToLocal(b) - p;
  // Eight slots suffice: the ends 0 and 1 plus at most two face crossings on each of three axes.
  std::array<float, 8> cuts{};
  size_t n = 0;
  cuts[n++] = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) <= PARALLEL_EPS) continue;
    for (float face : {-box.half[i], box.half[i]}) {
      const float t = (face - p[i]) / d[i];
      if (t > 0 && t < 1) cuts[n++] = t;
    }
  }
  // Insertion sort of the crossings alone; cuts[0] is already the smallest, and 1 is appended
  // afterwards as the largest.
  for (size_t i = 2; i < n; ++i)
    for (size_t j = i; j > 1 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
  cuts[n++] = 1;

  auto sqrDist = [&](float t) {
    float s = 0;
    for (int i = 0; i < 3; ++i) {
      const float x = p[i] + d[i] * t;
      const float ex = x - std::clamp(x, -box.half[i], box.half[i]);
      s += ex * ex;
    }
    return s;
  };

  float bestT = 0, best = sqrDist(0);
  for (size_t k = 0; k + 1 < n; ++k) {
    const float t0 = cuts[k], t1 = cuts[k + 1];
    // No face plane is crossed inside a piece, so its midpoint tells which faces the whole piece
    // lies beyond.
    const float mid = 0.5f * (t0 + t1);
    float num = 0, den = 0;
    for (int i = 0; i < 3; ++i) {
      const float x = p[i] + d[i] * mid;
      if (x > box.half[i]) {
        num += d[i] * (box.half[i] - p[i]);
        den += d[i] * d[i];
      } else if (x < -box.half[i]) {
        num += d[i] * (-box.half[i] - p[i]);
        den += d[i] * d[i];
      }
    }
    // num / den is where the derivative vanishes. On one axis with half 1, p = 3 and d = -1 it is
    // 2, clamped to the piece's end at 1. With den = 0 the distance is constant over the piece, so
    // any t serves.
    const float t = den > 0 ? std::clamp(num / den, t0, t1) : mid;
    const float v = sqrDist(t);
    if (v < best) {
      best = v;
      bestT = t;
    }
  }
  if (sqrDist(1) < best) {
    best = sqrDist(1);
    bestT = 1;
  }
  onSegment = a + (b - a) * bestT;
  onBox = OnBox(box, onSegment);
  return best;
}

bool SegmentWithinBox(Vec3 a, Vec3 b, const WorldShape& box, float radius, float& slack) {
  const Vec3 la = box.ToLocal(a), lb = box.ToLocal(b);
  const float r2 = radius * radius;
  float gap = 0;
  for (int i = 0; i < 3; ++i) {
    const float reach = box.half[i] + radius;
    // Distance by which the segment clears the box grown by radius on one axis: half 1, radius 0.5
    // and ends at 2 and 3 give 0.5. Any positive gap proves a miss.
    gap = std::max({gap, std::min(la[i], lb[i]) - reach, -reach - std::max(la[i], lb[i])});
  }
  if (gap > 0) {
    slack = gap;
    return false;
  }
  auto endSqrDist = [&](Vec3 l) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
      const float ex = std::fabs(l[i]) - box.half[i];
      if (ex > 0) sum += ex * ex;
    }
    return sum;
  };
  // An end within the radius settles a hit. The rest of the segment may be nearer still, so this
  // slack can only understate the true margin.
  const float nearEnd = std::min(endSqrDist(la), endSqrDist(lb));
  if (nearEnd <= r2) {
    slack = radius - std::sqrt(nearEnd);
    return true;
  }
  Vec3 p, q;
  const float d = std::sqrt(SegmentBox(a, b, box, p, q));
  // At d = 0 the segment touches or enters the box; its depth is not measured, so radius stands as
  // the lower bound.
  slack = d > 0 ? std::fabs(d - radius) : radius;
  return d <= radius;
}

}  // namespace ml::ClosestPoints
