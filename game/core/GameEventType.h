/*
 * Defines the values sent over the in-game event bus. InGameEvents picks a channel by the
 * enumeration's type, so equal numbers never mix: GameEventType 0 and AdsEventType 0 reach
 * different listeners. An event carries only its value, so a listener must fetch further details
 * elsewhere.
 */
#pragma once
#include <cstdint>

namespace ml {

enum class GameEventType : int32_t {
  StageLoaded = 0,
  PlayerSpawned = 1,
  SuccessCameraInit = 2,
  BiomeChanged = 3,
  LevelStart = 4,
  PlayerReachGoal = 5,
  SpeedPhaseChanged = 6,
  PlayerDeath = 7,
  StackNumChanged = 8,
  PlayerEnteredShop = 9,
  ItemBought = 10,
  AllItemBought = 11,
  OnLeaveShop = 12,
  EndGameFinished = 13,
  NeedsShowResult = 14,
  SkinChanged = 15,
  CharSkinLoaded = 16,
  CoinPicked = 17,
  SkinUnlocked = 18,
};

enum class SystemEventType : int32_t { RuntimeDebugEnabled = 0, BeforeMainSceneReload = 1 };

enum class InputEventType : int32_t { BeginTouch = 0, EndTouch = 1 };

enum class AdsEventType : int32_t {
  BannerAdsDisplayed = 0,
  RewardedAdAvailable = 1,
  RewardedAdUnavailable = 2,
};

enum class DebugEventType : int32_t {
  NeedsSyncSettings = 0,
  PresetCreated = 1,
  PresetOverwrote = 2,
  PresetChanged = 3,
  PresetDeleted = 4,
  NeedsDefaultValues = 5,
};

}  // namespace ml
