#pragma once
#include "game/ui/widgets/FloatingText.h"

namespace ml {

// A text that pops in, stays two seconds and shrinks away.
class ScalingText : public FloatingText {
 public:
  ScalingText() : FloatingText("_rect") {}

  void Awake() override;
  void Start() override;
};

}  // namespace ml
