#pragma once
#include "engine/core/Component.h"

namespace ml {

// Clips the drawing of everything below to this element's rectangle, and
// lets touches reach them only inside it (pagers, shine sweeps).
class RectMask2D final : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace ml
