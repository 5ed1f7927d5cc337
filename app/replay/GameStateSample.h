#pragma once
#include <cstdint>
#include <string>

#include "engine/loop/Random.h"
#include "engine/math/Vec3.h"

namespace ml {

// The part of the game a replay checks: where the character is, the money,
// the stack, the cleared levels and the shared generator. Floats are compared
// by their bits: a replay is exact or it has gone astray.
struct GameStateSample {
  bool hasPlayer = false;
  Vec3 playerPosition;
  int32_t balance = 0;
  int32_t stack = 0;
  int32_t cleared = 0;
  Random::State random{};

  // Read from the running game (no player: position and stack stay zero).
  static GameStateSample Capture();

  uint64_t Hash() const;
  // "balance 770, stack 12, cleared 3, player at 0.250 0.000 131.500": for people.
  std::string Describe() const;
  // The first part that differs from `expected`, with both values, as in
  // "balance is 120, the recording had 125"; empty when they are equal.
  std::string Difference(const GameStateSample& expected) const;
};

}  // namespace ml
