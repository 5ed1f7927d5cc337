/*
 * Measures a polyline once, in the constructor, and then answers position queries from the stored
 * running lengths. Each query binary-searches those lengths for the segment to interpolate.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <utility>

namespace ml {

TweenPath::TweenPath(std::vector<Vec3> points) : points_(std::move(points)) {
  cumulative_.reserve(points_.size());
  float length = 0.0f;
  for (size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) length += Vec3::Distance(points_[i - 1], points_[i]);
    cumulative_.push_back(length);
  }
  total_ = length;
}

Vec3 TweenPath::Evaluate(float t) const {
  if (points_.empty()) return Vec3::Zero();
  if (points_.size() == 1 || total_ <= 0.0f) return t < 1.0f ? points_.front() : points_.back();
  const float distance = t * total_;
  // First point whose arc length reaches the distance ends the segment.
  auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), distance);
  size_t end = static_cast<size_t>(it - cumulative_.begin());
  // Clamping always leaves two points to work with, so t below 0 or above 1 runs on past the
  // segment.
  end = std::clamp<size_t>(end, 1, points_.size() - 1);
  size_t begin = end - 1;
  // Skip zero-length segments (repeated points).
  while (begin > 0 && cumulative_[end] - cumulative_[begin] <= 0.0f) --begin;
  // With lengths 0, 5, 5 and t 1.2, begin has backed up to 0 and u is 6 / 5.
  const float span = cumulative_[end] - cumulative_[begin];
  if (span <= 0.0f) return points_[end];
  const float u = (distance - cumulative_[begin]) / span;
  return Vec3::LerpUnclamped(points_[begin], points_[end], u);
}

}  // namespace ml
