/*
 * Moves a value towards its target like a damped spring, carrying the velocity between calls in
 * the caller's variable, which must therefore persist from step to step.
 */
#include "engine/math/Mathf.h"

namespace ml::Mathf {

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  if (deltaTime <= 0.0f) {
    return current;
  }
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Cheap Pade-style approximation of exp(-x).
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed; the real target was saved above for the overshoot
  // test.
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;

  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;

  // Snap instead of overshooting the real target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = 0.0f;
  }
  return output;
}

}  // namespace ml::Mathf
