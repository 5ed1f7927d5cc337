#pragma once
#include <cstdint>

#include "app/sim/Bot.h"
#include "app/sim/SceneReader.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class Engine;
class Platform;

// Lets the simulator's bot play the desktop game through the platform's
// pointer input, as a finger would (used for screenshots and `--bot`).
class BotPlayer : public IEventSubscribable<GameEventType> {
 public:
  BotPlayer(uint32_t seed, Engine& engine, Platform& platform);
  ~BotPlayer() override;
  BotPlayer(const BotPlayer&) = delete;
  BotPlayer& operator=(const BotPlayer&) = delete;

  void OnTriggerEvent(GameEventType eventType) override;

 private:
  bool NextInput(RawInput& input);

  Bot bot_;
  SceneReader reader_;
  Platform& platform_;
  bool indexPending_ = false;
  uint32_t sceneListener_ = 0;
  Engine& engine_;
};

}  // namespace ml
