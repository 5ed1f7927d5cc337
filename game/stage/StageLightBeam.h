#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"

namespace ml {

// A spotlight beam that sways for its whole life: every 3 s it turns to a
// new pitch and roll within ±20° of its rest rotation; the yaw never moves.
// Under a parent turned only about the vertical (a prop placed on the
// course) pitch and roll are the same in the parent's frame as in the
// world's, so the sway is tweened in local rotation: no parent rotation to
// read and undo each frame.
class StageLightBeam final : public Behaviour {
 public:
  static constexpr float SWING_DEGREES = 20.f;
  static constexpr float SWING_SECONDS = 3.f;

  void Awake() override;
  void Start() override;
  void Fields(FieldVisitor& f) override;

 private:
  Routine Sway();

  Vec3 _defaultRot;
  Vec3 localRest_;
  bool swayLocal_ = false;
};

}  // namespace ml
