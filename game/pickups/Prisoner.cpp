#include "game/pickups/Prisoner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Haptics.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/InGameEvents.h"

namespace ml {

void Prisoner::Fields(FieldVisitor& f) {
  f("_characterType", _characterType);
  f("_moneyValue", _moneyValue);
  f("_charModels", _charModels);
  f("_charPatrol", _charPatrol);
}

void Prisoner::Awake() { InGameEvents::Subscribe(this); }
void Prisoner::OnDestroy() { InGameEvents::Dispose(this); }

void Prisoner::Start() { FetchParts(); }

void Prisoner::FetchParts() {
  _animation = GetComponentInChildren<InteractiveCharAnimation>();
  _trigger = GetComponentInChildren<ml::Collider>();
}

void Prisoner::OnCollisionPlayer() {
  // Met before its first frame (placed in the same frame): find the parts now.
  if (!IsStarted()) FetchParts();
  if (_charPatrol) _charPatrol->StopPatrol();
  if (_charModels) _charModels->SetForward(-GetTransform().Forward());
  if (_trigger) _trigger->SetEnabled(false);
  if (_animation) _animation->SetAnimation(InteractiveCharAnimation::CharAnimation::Idle);
  StepAside();
  Haptics::Haptic(HapticType::Failure);
}

// The runner stands against the character for its pause and then runs
// straight on: without a step aside it would run through the models. The
// step goes away from the runner, short of a wall. Only the look changes:
// the trigger is off by now.
void Prisoner::StepAside() {
  const SceneObject* runner = SceneObject::FindWithTag("Player");
  if (!_charModels || !runner) return;
  Transform& models = *_charModels;
  const float dx = models.Position().x - runner->GetTransform().Position().x;
  const float side = dx >= 0.f ? 1.f : -1.f;
  const float step = std::min(ASIDE_CLEARANCE - std::abs(dx), RoomToWall(side, ASIDE_CLEARANCE));
  if (step <= 0.f) return;
  TransformTweens::Move(models, models.Position() + Vec3{side * step, 0.f, 0.f}, ASIDE_SECONDS).SetEase(Ease::OutQuad);
}

float Prisoner::RoomToWall(float side, float wanted) const {
  RaycastHit hit;
  const Vec3 from = _charModels->Position() + Vec3::Up() * 0.5f;
  const bool wall = Physics::Raycast(from, Vec3{side, 0.f, 0.f}, hit, wanted + BODY_RADIUS, Layers::Bit(Layers::GROUND),
                                     QueryTriggerInteraction::Ignore);
  return wall ? hit.distance - BODY_RADIUS : wanted;
}

}  // namespace ml
