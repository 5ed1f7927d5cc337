#pragma once
#include "engine/core/Behaviour.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

// The sounds of the level's moments that the event bus announces: the
// start, a coin, the goal line, a purchase, the cleared floor, a failure.
class GameEventSounds : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  void OnTriggerEvent(GameEventType eventType) override;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace ml
