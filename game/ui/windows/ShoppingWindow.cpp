/*
 * Turns the shop's leave button into a level event and takes that button away once everything is
 * bought. Awake joins the event bus and binds the click. A click blocks the window's input before
 * it triggers OnLeaveShop, and OnDestroy leaves the bus.
 */
#include "game/ui/windows/ShoppingWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/InGameEvents.h"
#include "game/ui/widgets/ButtonBinding.h"
#include "game/ui/windows/StoredCoinArea.h"

namespace ml {

void ShoppingWindow::Fields(FieldVisitor& f) {
  f("_windowCanvasGroup", _windowCanvasGroup);
  f("_storedCoinArea", _storedCoinArea);
  f("_leaveButton", _leaveButton);
}

void ShoppingWindow::Awake() {
  InGameEvents::Subscribe(this);
  BindClick(_leaveButton.Get(), *this, &ShoppingWindow::OnClickLeaveButton);
}

void ShoppingWindow::OnDestroy() { InGameEvents::Dispose(this); }

void ShoppingWindow::OnTriggerEvent(GameEventType eventType) {
  // Only the button is deactivated; UIManager decides when the window itself is hidden.
  if (eventType == GameEventType::AllItemBought && _leaveButton) _leaveButton->GetSceneObject().SetActive(false);
}

void ShoppingWindow::OnClickLeaveButton() {
  // Ends the level: the button cannot be pressed twice.
  if (_windowCanvasGroup) _windowCanvasGroup->SetBlocksRaycasts(false);
  InGameEvents::Trigger(GameEventType::OnLeaveShop);
}

}  // namespace ml
