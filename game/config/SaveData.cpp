#include "game/config/SaveData.h"

namespace ml {

void SaveData::SaveProperties(SavePropertyVisitor& p) {
  p("ClearCount", ClearCount);
  p("NextLevelIndex", NextLevelIndex);
  p("PickedLevelIndex", PickedLevelIndex);
  p("CurrentLevelName", CurrentLevelName);
  p("CurrentKeyboardSkinIndex", CurrentKeyboardSkinIndex);
  p("UnlockedKeyboardSkins", UnlockedKeyboardSkins);
  p("CurrentExtraKeyCapSkinIndex", CurrentExtraKeyCapSkinIndex);
  p("UnlockedExtraKeyCapSkins", UnlockedExtraKeyCapSkins);
  p("CurrentSkinGiftProgress", CurrentSkinGiftProgress);
  p("HapticEnabled", HapticEnabled);
  p("SoundsEnabled", SoundsEnabled);
  p("StoredCoin", StoredCoin);
  p("ShouldTrackLevelStart", ShouldTrackLevelStart);
  p("LastExitUnixtime", LastExitUnixtime);
  p("TotalScore", TotalScore);
  p("CurrentRank", CurrentRank);
}

}  // namespace ml
