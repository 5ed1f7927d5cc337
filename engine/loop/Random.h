#pragma once
#include <cstdint>

#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace ml {

// The engine's shared random generator (xorshift128), seedable so that runs
// repeat exactly.
class Random {
 public:
  static void InitState(uint32_t seed);
  // Integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  // Float in [min, max], both ends included.
  static float Range(float min, float max);
  // Float in [0, 1].
  static float Value();
  static Vec2 InsideUnitCircle();
  static Vec3 InsideUnitSphere();
  static Vec3 OnUnitSphere();
  static Quat RotationUniform();

  struct State {
    uint32_t s0, s1, s2, s3;
  };
  static State GetState() { return state_; }
  static void SetState(State s) { state_ = s; }

 private:
  static uint32_t Next();
  static inline State state_{0x6c078965u ^ 0x12345u, 0x2f0e1b3cu, 0x8b6d17a5u, 0x5bd1e995u};
};

}  // namespace ml
