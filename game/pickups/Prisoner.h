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
// stops, turns away, steps out of the runner's way and idles; an enemy's
// money value is taken by the player core.
class Prisoner : public Behaviour, public IEventSubscribable<GameEventType>, public IInteractiveCharacter {
 public:
  // Sideways distance between the two bodies once the character has stepped
  // aside, and how long the step takes.
  static constexpr float ASIDE_CLEARANCE = 0.9f;
  static constexpr float ASIDE_SECONDS = 0.25f;
  // Room kept between the character's middle and a wall.
  static constexpr float BODY_RADIUS = 0.45f;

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
  void StepAside();
  float RoomToWall(float side, float wanted) const;

  InteractiveCharacterType _characterType = InteractiveCharacterType::Enemy;
  int32_t _moneyValue = 0;
  Ref<Transform> _charModels;
  Ref<InteractiveCharPatrol> _charPatrol;
  Ref<InteractiveCharAnimation> _animation;
  Ref<ml::Collider> _trigger;
};

}  // namespace ml
