#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/pickups/InteractiveCharAnimation.h"

namespace ml {

// Walks a course character's models from check point to check point (the
// active children of `_checkPoints`, in child order, in a loop) from
// StageLoaded on; idles instead when patrolling is off.
class InteractiveCharPatrol : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  // The patrol routine: one leg after another, forever.
  Routine StartPatrol();
  void StopPatrol();
  // One leg: turn to the next check point and walk there.
  Routine GoToNextCheckPoint();

  Transform* CurrentCheckPoint() const { return _currentCheckPoint.Get(); }
  bool IsPatrolling() const;

  void OnTriggerEvent(GameEventType eventType) override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  Transform* NextCheckPoint() const;

  bool _enablePatrol = false;
  float _moveDurationPerUnit = 0;
  Ref<Transform> _charModels;
  Ref<Transform> _checkPoints;
  Ref<Transform> _currentCheckPoint;
  Ref<InteractiveCharAnimation> _animation;
  RoutineHandle _patrolRoutine;
};

}  // namespace ml
