#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/SaturatingInt.h"
#include "engine/platform/SavePropertyVisitor.h"

namespace ml {

// The player's progress and switches. Everything but CurrentShopIndex and
// BoughtItemKeys is stored; those two last only as long as the process.
struct SaveData {
  int32_t ClearCount = 0;
  int32_t NextLevelIndex = 0;
  int32_t PickedLevelIndex = -1;
  std::string CurrentLevelName;
  int32_t CurrentShopIndex = 0;
  int32_t CurrentKeyboardSkinIndex = 0;
  std::vector<int32_t> UnlockedKeyboardSkins{0};
  int32_t CurrentExtraKeyCapSkinIndex = 0;
  std::vector<int32_t> UnlockedExtraKeyCapSkins{0};
  std::vector<std::string> BoughtItemKeys;
  int32_t CurrentSkinGiftProgress = 0;
  bool HapticEnabled = true;
  bool SoundsEnabled = true;
  int32_t StoredCoin = 0;
  bool ShouldTrackLevelStart = true;
  int32_t LastExitUnixtime = 0;
  int32_t TotalScore = 0;
  int32_t CurrentRank = 15894;

  void IncrementClearCount() { ClearCount = SaturatingAdd(ClearCount, 1); }
  void IncrementNextLevelIndex() { NextLevelIndex = SaturatingAdd(NextLevelIndex, 1); }
  void IncrementShopFloorIndex() { CurrentShopIndex = SaturatingAdd(CurrentShopIndex, 1); }
  // The level being played: one past the levels cleared.
  int32_t LevelNumber() const { return SaturatingAdd(ClearCount, 1); }

  // The stored form, in its fixed order.
  void SaveProperties(SavePropertyVisitor& p);
};

}  // namespace ml
