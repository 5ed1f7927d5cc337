#include "engine/ui/Button.h"

namespace ml {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace ml
