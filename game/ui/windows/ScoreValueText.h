#pragma once
#include "game/ui/widgets/FloatingText.h"

namespace ml {

// A score ("+" and the value) that pops and rises, then stays transparent.
class ScoreValueText : public FloatingText {
 public:
  ScoreValueText() : FloatingText("_rectTransform") {}
  void SetValue(int value);

  void Start() override;
};

}  // namespace ml
