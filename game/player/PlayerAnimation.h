#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class Animator;
class PlayerCore;
class PlayerJoystickMovement;
class PlayerMoveLane;

// Drives the current model's animator from the movers and the stack:
// running, idle in the shop, arms out while piles are carried, gambling
// reactions while paused, happy idle once the shop is cleared.
class PlayerAnimation : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  enum class CharAnimation : int32_t {
    Idle = 0,
    Victory = 1,
    Running = 2,
    HappyIdle = 3,
    GamblingWin = 4,
    GamblingLose = 5,
  };
  enum class CharArmsAnimation : int32_t { None = 0, ArmsCarrying = 1 };
  enum class CharUpperBodyAnimation : int32_t { None = 0 };

  void SetAnimation(CharAnimation animation);
  void SetAnimation(CharArmsAnimation animation);
  void SetAnimation(CharUpperBodyAnimation animation);
  Animator* CurrentAnimator() const { return _animator; }

  void OnTriggerEvent(GameEventType eventType) override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  Ref<Animator> _animator;
  Ref<PlayerCore> _core;
  Ref<PlayerMoveLane> _laneMovement;
  Ref<PlayerJoystickMovement> _joystickMovement;
};

}  // namespace ml
