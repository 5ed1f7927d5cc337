#pragma once
#include <cstdint>

#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace ml {

// A xorshift128 random stream. The game's rules share one (Random); effects
// that must not touch the rules' draws carry their own.
class RandomGenerator {
 public:
  struct State {
    uint32_t s0, s1, s2, s3;
  };

  RandomGenerator() = default;
  explicit RandomGenerator(uint32_t seed) { Seed(seed); }

  void Seed(uint32_t seed);
  // Integer in [min, max); min when max <= min.
  int Range(int min, int max);
  // Float in [min, max], both ends included.
  float Range(float min, float max);
  // Float in [0, 1].
  float Value();
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();
  Quat RotationUniform();

  State GetState() const { return state_; }
  void SetState(State s) { state_ = s; }

 private:
  uint32_t Next();
  State state_{0x6c078965u ^ 0x12345u, 0x2f0e1b3cu, 0x8b6d17a5u, 0x5bd1e995u};
};

}  // namespace ml
