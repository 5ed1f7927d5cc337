/*
 * Connects the bot to a running engine: an input system reads the scene into a view each frame,
 * asks the bot for its move and queues the pointer event it answers with. A scene load resets the
 * reader, and StageLoaded sets a flag that the next input step acts on.
 */
#include "app/sim/BotPlayer.h"

#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "game/core/InGameEvents.h"
#include "game/core/flow/GameManager.h"

namespace ml {

BotPlayer::BotPlayer(uint32_t seed, Engine& engine, Platform& platform)
    : bot_(seed), platform_(platform), engine_(engine) {
  InGameEvents::Subscribe(this);
  sceneListener_ = engine.GetWorld().sceneLoaded.AddListener([this](Scene& scene) {
    reader_.Forget();
    // An index asked for in the previous scene must not run on the new one.
    indexPending_ = false;
    if (scene.Name() == GameManager::MainSceneName()) bot_.NewLevel();
  });
  platform.SetDevicePointerEnabled(false);
  // One order before the platform's input step, so that step finds the event in the same frame.
  inputSystem_ = engine.AddSystem(
      FramePhase::Input, [this] { PushNextEvent(); }, Runtime::PLATFORM_INPUT_ORDER - 1);
}

BotPlayer::~BotPlayer() {
  engine_.RemoveSystem(inputSystem_);
  platform_.SetDevicePointerEnabled(true);
  engine_.GetWorld().sceneLoaded.RemoveListener(sceneListener_);
  InGameEvents::Dispose(this);
}

void BotPlayer::OnTriggerEvent(GameEventType eventType) {
  // The player spawns inside this dispatch: read the level once it is over.
  if (eventType == GameEventType::StageLoaded) indexPending_ = true;
}

void BotPlayer::PushNextEvent() {
  if (indexPending_) {
    reader_.Index();
    indexPending_ = false;
  }
  if (const auto event = bot_.NextFrame(reader_.Read())) platform_.Pointers().Push(*event);
}

}  // namespace ml
