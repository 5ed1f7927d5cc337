/*
 * Connects a button to the debug menu: Awake finds the UIManager among the object's parents and
 * binds the click, which asks that manager to show the window.
 */
#include "game/debug/DebugButtonWindow.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/InGameEvents.h"
#include "game/ui/widgets/ButtonBinding.h"
#include "game/ui/windows/UIManager.h"

namespace ml {

void DebugButtonWindow::Fields(FieldVisitor& f) {
  f("_debugMenuButton", _debugMenuButton);
  f("_debugButtonImage", _debugButtonImage);
}

void DebugButtonWindow::Awake() {
  InGameEvents::Subscribe(this);
  _uiManager = GetComponentInParent<UIManager>(true);
  BindClick(_debugMenuButton.Get(), *this, &DebugButtonWindow::OnClickDebugMenuButton);
}

void DebugButtonWindow::OnDestroy() { InGameEvents::Dispose(this); }

void DebugButtonWindow::OnClickDebugMenuButton() {
  // Without a manager above this object the click does nothing.
  if (_uiManager) _uiManager->SetWindowVisible(WindowType::DebugMenu, true, 0, 0);
}

}  // namespace ml
