/*
 * Turns the beam by one endless routine that waits for each tween to finish before drawing the
 * next target, so swings never overlap. Start must fix the frame and rest angles before it
 * launches the routine.
 */
#include "game/stage/StageLightBeam.h"

#include "engine/core/Transform.h"
#include "engine/loop/Random.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"

namespace ml {

void StageLightBeam::Fields(FieldVisitor& f) { f("_defaultRot", _defaultRot); }

void StageLightBeam::Awake() { _defaultRot = GetTransform().EulerAngles(); }

void StageLightBeam::Start() {
  if (const Transform* parent = GetTransform().Parent()) {
    const Quat q = parent->Rotation();
    // A pure yaw has zero x and z in its quaternion. A parent yawed by 90° passes; one pitched by
    // 10° has x near 0.087 and gets the world-space sway.
    swayLocal_ = q.x == 0.f && q.z == 0.f;
    localRest_ = GetTransform().LocalEulerAngles();
  }
  StartRoutine(Sway());
}

Routine StageLightBeam::Sway() {
  for (;;) {
    // Offsets count from the rest angles, not the current ones, so the sway cannot drift.
    const float rx = Random::Range(-SWING_DEGREES, SWING_DEGREES);
    const float rz = Random::Range(-SWING_DEGREES, SWING_DEGREES);
    Tween swing =
        swayLocal_ ? TransformTweens::LocalRotate(GetTransform(), {localRest_.x + rx, localRest_.y, localRest_.z + rz},
                                                  SWING_SECONDS, RotateMode::Fast)
                   : TransformTweens::Rotate(GetTransform(), {_defaultRot.x + rx, _defaultRot.y, _defaultRot.z + rz},
                                             SWING_SECONDS, RotateMode::Fast);
    swing.SetEase(Ease::InOutQuad);
    co_await WaitFor(swing);
  }
}

}  // namespace ml
