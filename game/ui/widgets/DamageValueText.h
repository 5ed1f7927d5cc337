#pragma once
#include "game/ui/widgets/FloatingText.h"

namespace ml {

// A damage number that pops at a random spot above its parent and rises.
class DamageValueText : public FloatingText {
 public:
  DamageValueText() : FloatingText("_rectTransform") {}
  void SetValue(int value);

  void Start() override;
};

}  // namespace ml
