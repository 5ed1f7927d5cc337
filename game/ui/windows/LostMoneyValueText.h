#pragma once
#include "game/ui/widgets/FloatingText.h"

namespace ml {

// A lost amount that pops and falls, then stays transparent.
class LostMoneyValueText : public FloatingText {
 public:
  LostMoneyValueText() : FloatingText("_rectTransform") {}
  void SetValue(int value);

  void Start() override;
};

}  // namespace ml
