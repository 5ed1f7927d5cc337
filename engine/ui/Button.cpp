/*
 * While interactable, a press notifies the current event system, if any, before the button's own
 * listeners.
 */
#include "engine/ui/Button.h"

#include "engine/ui/EventSystem.h"

namespace ml {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsInteractable()) return;
  if (EventSystem* events = EventSystem::CurrentOrNull()) events->onButtonClicked.Invoke(*this);
  onClick.Invoke();
}

}  // namespace ml
