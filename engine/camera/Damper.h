#pragma once
#include "engine/math/Vec3.h"

namespace ml {

// Exponential damping of an error: after `time` seconds 1% of it is left,
// independent of the frame rate. A damping time of 0 (or less) follows
// exactly.
class Damper {
 public:
  static constexpr float RESIDUAL = 0.01f;

  // Share of the error removed in `deltaTime`: 1 − e^(ln(0.01) · dt / τ).
  static float Factor(float dampTime, float deltaTime);
  // The part of `error` to apply this frame.
  static float Damp(float error, float dampTime, float deltaTime);
  // Per axis, each with its own damping time.
  static Vec3 Damp(Vec3 error, Vec3 dampTimes, float deltaTime);
};

}  // namespace ml
