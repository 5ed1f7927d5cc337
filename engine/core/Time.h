#pragma once
#include <cstdint>

namespace ml {

// Game time of the running engine. DeltaTime is scaled by the time scale;
// inside FixedUpdate and the physics step it is the fixed step (the time
// scale then changes how often steps run, not their length).
class Time {
 public:
  static float DeltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
  static float FixedDeltaTime() { return fixedDeltaTime_; }
  static float TimeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  // Scaled seconds since start (double: long sessions keep precision).
  static double Now() { return time_; }
  static double UnscaledNow() { return unscaledTime_; }
  static double FixedNow() { return fixedTime_; }
  static uint64_t FrameCount() { return frameCount_; }
  static bool InFixedTimeStep() { return inFixedStep_; }
  // Largest frame time fed into the fixed-step accumulator.
  static constexpr float MAXIMUM_DELTA_TIME = 0.3333333f;
  static constexpr float FIXED_STEP = 0.02f;

 private:
  friend class Engine;
  static void Reset();
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float fixedDeltaTime_ = FIXED_STEP;
  static inline float timeScale_ = 1;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline double fixedTime_ = 0;
  static inline uint64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace ml
