#include "game/stage/StageLightBeam.h"

#include "engine/core/Transform.h"
#include "engine/loop/Random.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"

namespace ml {

void StageLightBeam::Fields(FieldVisitor& f) { f("_defaultRot", _defaultRot); }

void StageLightBeam::Awake() { _defaultRot = GetTransform().EulerAngles(); }

void StageLightBeam::Start() { StartRoutine(Sway()); }

Routine StageLightBeam::Sway() {
  for (;;) {
    const float rx = Random::Range(-SWING_DEGREES, SWING_DEGREES);
    const float rz = Random::Range(-SWING_DEGREES, SWING_DEGREES);
    const Vec3 target{_defaultRot.x + rx, _defaultRot.y, _defaultRot.z + rz};
    Tween swing =
        TransformTweens::Rotate(GetTransform(), target, SWING_SECONDS, RotateMode::Fast).SetEase(Ease::InOutQuad);
    co_await WaitFor(swing);
  }
}

}  // namespace ml
