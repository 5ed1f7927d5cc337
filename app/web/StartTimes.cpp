/*
 * Polls the scene after each frame for two moments in order: the home window becoming active, then
 * the loading cover being gone. Once both are noted, a call returns at once.
 */
#include "app/web/StartTimes.h"

#include "app/web/PageMarks.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/flow/LoadingWindow.h"
#include "game/ui/windows/UIManager.h"

namespace ml {

void StartTimes::AfterFrame(double nowMs) {
  if (uncoveredMs_ >= 0) return;
  if (firstHomeFrameMs_ < 0) {
    const UIManager* ui = SceneObject::FindObjectOfType<UIManager>();
    const SceneObject* home = ui ? ui->WindowObject(WindowType::Home) : nullptr;
    if (!home || !home->ActiveInHierarchy()) return;
    firstHomeFrameMs_ = nowMs;
    PageMark("home frame");
  }
  const LoadingWindow* cover = LoadingWindow::Instance();
  const CanvasGroup* group = cover ? cover->Group() : nullptr;
  // A missing cover or group counts as gone, so both moments can fall on one frame.
  if (!group || group->Alpha() <= 0.f) uncoveredMs_ = nowMs;
}

}  // namespace ml
