#include "game/ui/widgets/WidgetMotion.h"

#include "engine/tween/TransformTweens.h"

namespace ml::WidgetMotion {

void Ripple(Tween& running, Transform& t, float scale, float halfDuration, Ease ease) {
  // Rewinding puts the scale back where the running pulse began; the old
  // pulse is then dropped rather than left paused.
  running.Rewind();
  running.Kill();
  running = TransformTweens::Scale(t, scale, halfDuration).SetEase(ease).SetLoops(2, LoopType::Yoyo);
}

}  // namespace ml::WidgetMotion
