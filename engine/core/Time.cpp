/*
 * Puts the clocks, time scale and frame count back to their starting values.
 */
#include "engine/core/Time.h"

namespace ml {

void Time::Reset() {
  deltaTime_ = 0;
  unscaledDeltaTime_ = 0;
  fixedDeltaTime_ = FIXED_STEP;
  timeScale_ = 1;
  time_ = 0;
  unscaledTime_ = 0;
  fixedTime_ = 0;
  frameCount_ = 0;
  inFixedStep_ = false;
}

}  // namespace ml
