#pragma once
#include <vector>

#include "engine/math/Vec3.h"

namespace ml {

// A polyline through waypoints, walked by arc length so that a linear ease
// moves at constant speed.
class TweenPath {
 public:
  TweenPath() = default;
  explicit TweenPath(std::vector<Vec3> points);

  // `t` in [0, 1] along the total length; values outside extrapolate along
  // the first or last segment (eases that overshoot).
  Vec3 Evaluate(float t) const;
  float Length() const { return total_; }
  const std::vector<Vec3>& Points() const { return points_; }
  bool Empty() const { return points_.empty(); }

 private:
  std::vector<Vec3> points_;
  std::vector<float> cumulative_;  // arc length at each point
  float total_ = 0.0f;
};

}  // namespace ml
