#pragma once
#include <cstdint>

#include "app/sim/Bot.h"
#include "app/sim/SceneReader.h"
#include "engine/loop/Engine.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class Platform;

// Lets the simulator's bot play a drawn game (the desktop's `--bot` and
// screenshots, the browser's `?bot=1`) through the platform's pointer queue,
// as a finger would; the device's own pointer is shut out meanwhile.
class BotPlayer : public IEventSubscribable<GameEventType> {
 public:
  BotPlayer(uint32_t seed, Engine& engine, Platform& platform);
  ~BotPlayer() override;
  BotPlayer(const BotPlayer&) = delete;
  BotPlayer& operator=(const BotPlayer&) = delete;

  void OnTriggerEvent(GameEventType eventType) override;

 private:
  void PushNextEvent();

  Bot bot_;
  SceneReader reader_;
  Platform& platform_;
  bool indexPending_ = false;
  uint32_t sceneListener_ = 0;
  Engine& engine_;
  Engine::SystemId inputSystem_ = 0;
};

}  // namespace ml
