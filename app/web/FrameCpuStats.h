#pragma once
#include <cstddef>
#include <vector>

namespace ml {

// The CPU time the game's frame function takes in the page, frame by
// frame, summed up for the tests and the speed report.
class FrameCpuStats {
 public:
  // Enough for ten minutes at 60 fps; later frames are not kept.
  static constexpr size_t MAX_FRAMES = 36000;

  struct Summary {
    size_t frames = 0;
    double meanMs = 0, medianMs = 0, p95Ms = 0, maxMs = 0;
  };

  void Add(double ms) {
    if (ms_.size() < MAX_FRAMES) ms_.push_back(ms);
  }
  void Clear() { ms_.clear(); }
  Summary Summarise() const;

 private:
  std::vector<double> ms_;
};

}  // namespace ml
