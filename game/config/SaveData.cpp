/*
 * Hands the lasting part of the save record to a visitor under fixed names, with bounds for the
 * numbers that need them.
 */
#include "game/config/SaveData.h"

#include <cstdint>

namespace ml {

void SaveData::SaveProperties(SavePropertyVisitor& p) {
  // Counts and indexes below these would play levels that do not exist.
  p("ClearCount", ClearCount, 0, INT32_MAX);
  p("NextLevelIndex", NextLevelIndex, 0, INT32_MAX);
  // The lower bound is -1 because that is the field's default.
  p("PickedLevelIndex", PickedLevelIndex, -1, INT32_MAX);
  p("CurrentLevelName", CurrentLevelName);
  p("CurrentKeyboardSkinIndex", CurrentKeyboardSkinIndex);
  p("UnlockedKeyboardSkins", UnlockedKeyboardSkins);
  p("CurrentExtraKeyCapSkinIndex", CurrentExtraKeyCapSkinIndex);
  p("UnlockedExtraKeyCapSkins", UnlockedExtraKeyCapSkins);
  // Passed without bounds; SkinGift::AddLevelProgress treats a negative value as 0.
  p("CurrentSkinGiftProgress", CurrentSkinGiftProgress);
  p("HapticEnabled", HapticEnabled);
  p("SoundsEnabled", SoundsEnabled);
  p("StoredCoin", StoredCoin, 0, INT32_MAX);
  p("ShouldTrackLevelStart", ShouldTrackLevelStart);
  p("LastExitUnixtime", LastExitUnixtime);
  p("TotalScore", TotalScore);
  p("CurrentRank", CurrentRank);
}

}  // namespace ml
