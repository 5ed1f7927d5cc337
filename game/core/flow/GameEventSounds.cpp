/*
 * Turns game events into sounds: it joins the event bus in Awake and leaves it in OnDestroy, so
 * the bus does not go on calling a destroyed object.
 */
#include "game/core/flow/GameEventSounds.h"

#include "game/core/GameSounds.h"
#include "game/core/InGameEvents.h"

namespace ml {

void GameEventSounds::Awake() { InGameEvents::Subscribe(this); }

void GameEventSounds::OnDestroy() { InGameEvents::Dispose(this); }

// An event without a case here is silent, so a new one needs its own line to be heard.
void GameEventSounds::OnTriggerEvent(GameEventType eventType) {
  switch (eventType) {
    case GameEventType::LevelStart: GameSounds::Play(GameSounds::LEVEL_START); break;
    case GameEventType::CoinPicked: GameSounds::Play(GameSounds::COIN_PICK); break;
    case GameEventType::PlayerReachGoal: GameSounds::Play(GameSounds::GOAL_LINE); break;
    case GameEventType::ItemBought: GameSounds::Play(GameSounds::ITEM_BOUGHT); break;
    case GameEventType::AllItemBought: GameSounds::Play(GameSounds::ALL_BOUGHT); break;
    case GameEventType::PlayerDeath: GameSounds::Play(GameSounds::LEVEL_FAILED); break;
    default: break;
  }
}

}  // namespace ml
