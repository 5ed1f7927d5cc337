#pragma once
#include "game/ui/widgets/FloatingText.h"

namespace ml {

// A text that pops, rises and fades in one sequence, then deactivates itself.
class RiseText : public FloatingText {
 public:
  RiseText() : FloatingText("_rect") {}

  void Awake() override;
  void Start() override;
};

}  // namespace ml
