#pragma once
#include <chrono>

namespace ml {

// Frame timing from the real clock: the time since the last frame, clamped
// so that a stall (a dragged window, a debugger) does not turn into one huge
// step, and a wait that keeps frames to the target rate where vsync does
// not (a faster monitor, or swap intervals the driver ignores).
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double MAX_FRAME_SECONDS = 0.1;

  explicit FramePacer(int targetFps = 60);
  void SetTargetFps(int fps);
  // Seconds since the previous call (the first call gives one target frame).
  float Tick();
  // Sleeps until the next frame is due.
  void WaitForNextFrame();

  // The clamp on its own.
  static float Clamp(double seconds);

 private:
  Clock::duration frame_;
  Clock::time_point last_{};
  Clock::time_point due_{};
  bool started_ = false;
};

}  // namespace ml
