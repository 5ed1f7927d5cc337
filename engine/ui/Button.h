#pragma once
#include "engine/ui/Selectable.h"

namespace ml {

// A Selectable that raises onClick when pressed and released on it while
// interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // Clicks as a tap would (when interactable).
  void Press();
};

}  // namespace ml
