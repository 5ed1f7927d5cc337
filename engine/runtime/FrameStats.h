#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/loop/FrameTiming.h"

namespace ml {

class Runtime;

// What a tester's report should carry: over each window (a second), the
// frames played, the mean CPU time of each part of a frame, the draw calls
// and the engine's work per frame (tweens advanced, tweens set aside for
// being out of range, animators posed, particle systems stepped, behaviours
// updated). Turns the engine's frame measuring on while it lives.
class FrameStats {
 public:
  struct Summary {
    uint64_t frames = 0;
    double seconds = 0;   // the window's length by the clock given
    FrameTiming meanCpu;  // seconds per frame
    double drawCalls = 0, tweens = 0, sleepingTweens = 0, animators = 0, particleSystems = 0, behaviours = 0;
    double Fps() const { return seconds > 0 ? static_cast<double>(frames) / seconds : 0; }
    // One line: "fps 59.8 | cpu 4120.0 us: input 10.2 physics 800.1 ... | draws 41 | tweens 38 (+150 asleep) ...".
    std::string ToLine() const;
  };
  using DrawCalls = std::function<int()>;
  using Sink = std::function<void(const Summary&)>;

  // `drawCalls` (may be empty) gives the last frame's; `sink` hears each
  // finished window.
  FrameStats(Runtime& runtime, DrawCalls drawCalls, Sink sink, double windowSeconds = 1.0);
  ~FrameStats();
  FrameStats(const FrameStats&) = delete;
  FrameStats& operator=(const FrameStats&) = delete;

  // Call once a frame has ended, with the clock the windows are measured by
  // (wall time in a window, game time headless).
  void EndFrame(double now);
  const Summary& Last() const { return last_; }

 private:
  Runtime& runtime_;
  DrawCalls drawCalls_;
  Sink sink_;
  double windowSeconds_;
  bool started_ = false;
  double windowStart_ = 0;
  Summary sum_;  // totals of the window under way
  Summary last_;
};

}  // namespace ml
