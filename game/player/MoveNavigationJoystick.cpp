/*
 * Loops a finger image around a path of way points while the hint holds and then fades.
 */
#include "game/player/MoveNavigationJoystick.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace ml {

void MoveNavigationJoystick::Fields(FieldVisitor& f) {
  f("_finger", _finger);
  f("_fingerPath", _fingerPath);
  f("_canvasGroup", _canvasGroup);
}

void MoveNavigationJoystick::Animate() {
  if (!_finger || !_fingerPath) return;
  Transform& finger = _finger->GetTransform();
  // Rewinding puts the finger back at its start; the old laps are then dropped.
  Tweens::RewindTweensOf(finger, true);
  Tweens::KillTweensOf(finger, false);
  std::vector<Vec3> points;
  const Transform& path = _fingerPath->GetTransform();
  for (int i = 0; i < path.ChildCount(); ++i) points.push_back(path.GetChild(i)->Position());
  // A path without children leaves the finger still, but the fade below runs anyway.
  if (!points.empty()) {
    TransformTweens::Path(finger, std::move(points), LAP_SECONDS, true)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
  }
  if (CanvasGroup* group = _canvasGroup) {
    // A replayed hint shows again before it fades.
    Tweens::KillTweensOf(*group, false);
    // Full alpha holds for the 4 second delay, then falls to 0 over 2 seconds, so the hint is gone
    // after 6 seconds, or three laps.
    group->SetAlpha(1.f);
    Tweens::To<float>([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.f, FADE_SECONDS)
        .SetDelay(FADE_DELAY_SECONDS)
        .SetEase(Ease::Linear)
        .SetTarget(*group);
  }
}

// Kills the finger's tweens only; the fade has the canvas group as its target and keeps running.
void MoveNavigationJoystick::StopAnimate() {
  if (_finger) Tweens::KillTweensOf(_finger->GetTransform(), false);
}

}  // namespace ml
