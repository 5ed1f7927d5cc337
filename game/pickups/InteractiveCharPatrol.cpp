/*
 * Drives a character's patrol as an endless routine of tweened legs. StageLoaded either sets the
 * idle animation or starts the routine; each leg picks the next check point, turns the models
 * towards it and waits for a linear move to finish. _currentCheckPoint carries the place in the
 * loop from one leg to the next. Stopping has to end both the routine and the tween it waits on.
 */
#include "game/pickups/InteractiveCharPatrol.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/Tweens.h"
#include "game/core/InGameEvents.h"
#include "game/core/TransformExtensions.h"

namespace ml {

void InteractiveCharPatrol::Fields(FieldVisitor& f) {
  f("_enablePatrol", _enablePatrol);
  f("_moveDurationPerUnit", _moveDurationPerUnit);
  f("_charModels", _charModels);
  f("_checkPoints", _checkPoints);
}

void InteractiveCharPatrol::Awake() {
  InGameEvents::Subscribe(this);
  _animation = GetComponent<InteractiveCharAnimation>();
}

void InteractiveCharPatrol::OnDestroy() { InGameEvents::Dispose(this); }

void InteractiveCharPatrol::OnTriggerEvent(GameEventType eventType) {
  if (eventType != GameEventType::StageLoaded) return;
  using Anim = InteractiveCharAnimation::CharAnimation;
  if (!_enablePatrol) {
    if (_animation) _animation->SetAnimation(Anim::Idle);
    return;
  }
  if (_animation) _animation->SetAnimation(Anim::Walking);
  // A second stage load must not start a second walker.
  StopRoutine(_patrolRoutine);
  _patrolRoutine = StartRoutine(StartPatrol());
}

bool InteractiveCharPatrol::IsPatrolling() const {
  // A set handle only says that a routine was started, so the world's scheduler is asked whether
  // it still runs.
  return !_patrolRoutine.IsNone() && GetSceneObject().GetWorld().Routines().IsRunning(_patrolRoutine);
}

Routine InteractiveCharPatrol::StartPatrol() {
  for (;;) co_await GoToNextCheckPoint();
}

void InteractiveCharPatrol::StopPatrol() {
  if (!_enablePatrol) return;
  StopRoutine(_patrolRoutine);
  _patrolRoutine = {};
  // The move tween runs apart from the routine; left alive, it would carry the models on to the
  // check point after the stop.
  if (_charModels) Tweens::KillTweensOf(*_charModels);
}

Transform* InteractiveCharPatrol::NextCheckPoint() const {
  if (!_checkPoints) return nullptr;
  if (!_currentCheckPoint) return _checkPoints->ChildCount() > 0 ? _checkPoints->GetChild(0) : nullptr;
  const std::vector<Transform*> active = TransformExtensions::GetActiveChilds(*_checkPoints);
  if (active.empty()) return nullptr;
  const auto at = std::find(active.begin(), active.end(), _currentCheckPoint.Get());
  // A current point that is not among them counts as standing before the first.
  if (at == active.end()) return active.front();
  // With active children A, B and C the order is A, B, C, A; a lone child is its own successor.
  return std::next(at) == active.end() ? active.front() : *std::next(at);
}

Routine InteractiveCharPatrol::GoToNextCheckPoint() {
  Transform* target = NextCheckPoint();
  if (!target || !_charModels) {
    // Nowhere to go: wait, so the patrol loop never spins within one frame.
    co_await NextFrame{};
    co_return;
  }
  // Recorded before the walk, so CurrentCheckPoint names the point being walked to, not the last
  // one reached.
  _currentCheckPoint = target;
  const Vec3 to = target->Position();
  TransformExtensions::LookYToTarget(*_charModels, to);
  // Paced by the distance from the patrol's own position, not the leg length.
  const float duration = Vec3::Distance(GetTransform().Position(), to) * _moveDurationPerUnit;
  // At 0.5 seconds per unit, a target 4 units from the patrol's own object gives a walk of 2
  // seconds.
  Tween walk = TransformTweens::Move(*_charModels, to, duration).SetEase(Ease::Linear);
  co_await WaitFor(walk);
}

}  // namespace ml
