#include "app/moneylane/DebugTabOpener.h"

#include "engine/core/SceneObject.h"
#include "game/core/InGameEvents.h"
#include "game/debug/DebugButtonWindow.h"
#include "game/debug/DebugWindow.h"

namespace ml {

DebugTabOpener::DebugTabOpener(Engine& engine, int tab) : engine_(engine), tab_(tab) {
  InGameEvents::Subscribe(this);
  system_ = engine_.AddSystem(FramePhase::Input, [this] { Step(); });
}

DebugTabOpener::~DebugTabOpener() {
  InGameEvents::Dispose(this);
  engine_.RemoveSystem(system_);
}

void DebugTabOpener::OnTriggerEvent(GameEventType eventType) {
  if (eventType == GameEventType::StageLoaded) framesLeft_ = OPEN_AFTER_FRAMES;
}

// The window selects its general tab as it appears, so the tab is picked a
// couple of frames after the button was pressed.
void DebugTabOpener::Step() {
  if (framesLeft_ < 0) return;
  if (framesLeft_ == 2) {
    if (auto* button = SceneObject::FindObjectOfType<DebugButtonWindow>(true)) button->OnClickDebugMenuButton();
  } else if (framesLeft_ == 0) {
    if (auto* window = SceneObject::FindObjectOfType<DebugWindow>(true)) window->OnClickTabButton(tab_);
  }
  --framesLeft_;
}

}  // namespace ml
