/*
 * Reduces the recorded frame times to a count, mean, median, 95th percentile and maximum, all zero
 * when nothing was recorded.
 */
#include "app/web/FrameCpuStats.h"

#include <algorithm>
#include <numeric>

namespace ml {

FrameCpuStats::Summary FrameCpuStats::Summarise() const {
  Summary s;
  s.frames = ms_.size();
  if (ms_.empty()) return s;
  std::vector<double> sorted = ms_;
  std::sort(sorted.begin(), sorted.end());
  s.meanMs = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
  s.medianMs = sorted[sorted.size() / 2];
  // With 100 frames this takes index 95, the 96th smallest.
  s.p95Ms = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
  s.maxMs = sorted.back();
  return s;
}

}  // namespace ml
