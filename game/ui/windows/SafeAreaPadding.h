#pragma once
#include "engine/core/Behaviour.h"

namespace ml {

// Fits its panel once to the screen's safe area (the part free of notches
// and rounded corners); later orientation changes are not followed.
class SafeAreaPadding : public Behaviour {
 public:
  void Start() override;
};

}  // namespace ml
