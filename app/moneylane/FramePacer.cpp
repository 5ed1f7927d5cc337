/*
 * Measures frame times and holds frames to a schedule on the steady clock. The first Tick sets the
 * due time one frame ahead; WaitForNextFrame sleeps until it and moves it on.
 */
#include "app/moneylane/FramePacer.h"

#include <algorithm>
#include <thread>

namespace ml {

FramePacer::FramePacer(int targetFps) { SetTargetFps(targetFps); }

void FramePacer::SetTargetFps(int fps) {
  // The floor of 1 keeps zero out of the division; 60 gives about 16.67 ms.
  frame_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(1, fps)));
}

float FramePacer::Clamp(double seconds) { return static_cast<float>(std::clamp(seconds, 0.0, MAX_FRAME_SECONDS)); }

float FramePacer::Tick() {
  const Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    due_ = now + frame_;
    return static_cast<float>(std::chrono::duration<double>(frame_).count());
  }
  const double dt = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return Clamp(dt);
}

void FramePacer::WaitForNextFrame() {
  const Clock::time_point now = Clock::now();
  // After a stall, start the schedule again instead of rushing to catch up.
  if (now > due_ + frame_) due_ = now;
  if (now < due_) std::this_thread::sleep_until(due_);
  // Stepping from the due time keeps late wake-ups from adding up.
  due_ += frame_;
}

}  // namespace ml
