/*
 * Starts three tweens side by side and returns at once, without handing any of them to the caller.
 */
#include "game/ui/widgets/ValueTextMotion.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/Label.h"
#include "game/ui/widgets/UiTweens.h"

namespace ml {

void PopMoveAndFade(Transform& t, Label* label, float deltaY, Ease moveEase) {
  t.SetLocalScale(Vec3::Zero());
  TransformTweens::Scale(t, 1.f, 0.3f).SetEase(Ease::OutBack);
  // Relative makes deltaY an offset: from y = 50, a deltaY of -100 ends at -50.
  TransformTweens::LocalMoveY(t, deltaY, 0.8f).SetRelative().SetEase(moveEase);
  if (label) UiTweens::Fade(*label, 0.f, 0.3f).SetDelay(0.8f);
}

}  // namespace ml
