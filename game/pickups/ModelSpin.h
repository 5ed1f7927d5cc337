#pragma once
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace ml {

// The idle spin shared by piles, obstacles, coins and gems: one full turn
// about the vertical axis every `seconds`, linear, forever.
class ModelSpin {
 public:
  static Tween Start(Transform& model, float seconds);
};

}  // namespace ml
