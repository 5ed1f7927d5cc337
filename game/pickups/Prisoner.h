#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/pickups/IInteractiveCharacter.h"
#include "game/pickups/InteractiveCharAnimation.h"
#include "game/pickups/InteractiveCharPatrol.h"

namespace ml {

// A character standing or walking on the course. Met by the player once: it
// stops, turns away and idles; an enemy's money value is taken by the
// player core.
class Prisoner : public Behaviour, public IEventSubscribable<GameEventType>, public IInteractiveCharacter {
 public:
  InteractiveCharacterType CharacterType() const override { return _characterType; }
  int32_t MoneyValue() const override { return _moneyValue; }
  void OnCollisionPlayer() override;

  void OnTriggerEvent(GameEventType) override {}
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FetchParts();

  InteractiveCharacterType _characterType = InteractiveCharacterType::Enemy;
  int32_t _moneyValue = 0;
  Ref<Transform> _charModels;
  Ref<InteractiveCharPatrol> _charPatrol;
  Ref<InteractiveCharAnimation> _animation;
  Ref<ml::Collider> _trigger;
};

}  // namespace ml
