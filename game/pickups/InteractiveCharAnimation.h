#pragma once
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

// Switches a course character's animator between idling and walking.
class InteractiveCharAnimation : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  enum class CharAnimation : int32_t { Idle = 0, Walking = 1 };

  static constexpr const char* IDLE = "Idle";
  static constexpr const char* WALKING = "Walking";

  // Without an animator, nothing.
  void SetAnimation(CharAnimation animation);

  void OnTriggerEvent(GameEventType) override {}
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<Animator> _animator;
};

}  // namespace ml
