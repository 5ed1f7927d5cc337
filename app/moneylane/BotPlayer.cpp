/*
 * Plays the game by answering each of the platform's input requests with the bot's next move,
 * chosen from the reader's view of the scene, which is indexed afresh at the first request after
 * StageLoaded.
 */
#include "app/moneylane/BotPlayer.h"

#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "game/core/GameManager.h"
#include "game/core/InGameEvents.h"

namespace ml {

BotPlayer::BotPlayer(uint32_t seed, Engine& engine, Platform& platform)
    : bot_(seed), platform_(platform), engine_(engine) {
  InGameEvents::Subscribe(this);
  sceneListener_ = engine.GetWorld().sceneLoaded.AddListener([this](Scene& scene) {
    reader_.Forget();
    indexPending_ = false;
    if (scene.Name() == GameManager::MainSceneName()) bot_.NewLevel();
  });
  platform.SetScriptedInput([this](RawInput& input) { return NextInput(input); });
}

BotPlayer::~BotPlayer() {
  // The input callback and the scene listener both capture this, so they are withdrawn before the
  // bot and reader they use are destroyed.
  platform_.SetScriptedInput(nullptr);
  engine_.GetWorld().sceneLoaded.RemoveListener(sceneListener_);
  InGameEvents::Dispose(this);
}

void BotPlayer::OnTriggerEvent(GameEventType eventType) {
  // The player spawns inside this dispatch: read the level once it is over.
  if (eventType == GameEventType::StageLoaded) indexPending_ = true;
}

bool BotPlayer::NextInput(RawInput& input) {
  if (indexPending_) {
    reader_.Index();
    indexPending_ = false;
  }
  input = bot_.NextFrame(reader_.Read());
  return true;
}

}  // namespace ml
