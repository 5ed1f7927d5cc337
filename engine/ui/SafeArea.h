#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace ml {

// Fits its rectangle to the part of the screen not covered by notches,
// rounded corners and system bars: anchors become the safe area divided by
// the screen size, offsets zero. It follows changes of either (rotation,
// window resizes). Place it on a child that stretches over a root canvas.
class SafeArea final : public Component, public LayoutController {
 public:
  void LayoutSelf(RectTransform& self) override;
  void Awake() override;
  // The screen may have changed while it was inactive.
  void OnEnable() override { RectTransform::Relayout(*this); }
  void OnDestroy() override;
};

}  // namespace ml
