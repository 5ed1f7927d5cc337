#pragma once

namespace ml {

// When the page first drew the home window (under the loading cover, which
// then fades away) and when the cover was gone, in milliseconds since the
// navigation started (performance.now); -1 until it happened.
class StartTimes {
 public:
  // After each frame: notes the moments once.
  void AfterFrame(double nowMs);
  double FirstHomeFrameMs() const { return firstHomeFrameMs_; }
  double UncoveredMs() const { return uncoveredMs_; }

 private:
  double firstHomeFrameMs_ = -1;
  double uncoveredMs_ = -1;
};

}  // namespace ml
