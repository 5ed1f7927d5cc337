#pragma once
#include <cstdint>

#include "engine/loop/RandomGenerator.h"

namespace ml {

// The engine's shared random generator, seedable so that runs repeat
// exactly. The rules draw from it; particle effects carry their own.
class Random {
 public:
  static void InitState(uint32_t seed) { shared_.Seed(seed); }
  // Integer in [min, max); min when max <= min.
  static int Range(int min, int max) { return shared_.Range(min, max); }
  // Float in [min, max], both ends included.
  static float Range(float min, float max) { return shared_.Range(min, max); }
  // Float in [0, 1].
  static float Value() { return shared_.Value(); }
  static Vec2 InsideUnitCircle() { return shared_.InsideUnitCircle(); }
  static Vec3 InsideUnitSphere() { return shared_.InsideUnitSphere(); }
  static Vec3 OnUnitSphere() { return shared_.OnUnitSphere(); }
  static Quat RotationUniform() { return shared_.RotationUniform(); }

  using State = RandomGenerator::State;
  static State GetState() { return shared_.GetState(); }
  static void SetState(State s) { shared_.SetState(s); }

 private:
  static inline RandomGenerator shared_;
};

}  // namespace ml
