#pragma once
#include <cstdint>

namespace ml {

struct SaveData;
class SkinSetting;

// The skin gift: every cleared level fills the save record's gift progress
// by the catalogue's gift-progress value; a full gift unlocks the first
// locked skin of the catalogue and the progress starts again from 0.
// Entries of the unlocked list outside the catalogue (a skin of another
// version) and repeated entries are kept as they are and count once.
namespace SkinGift {

inline constexpr int32_t FULL = 100;

struct Step {
  int32_t progressBefore = 0;
  int32_t progressAfter = 0;  // 0 again after an unlock
  int32_t unlockedSkin = -1;  // the skin index unlocked, or -1
};

bool IsUnlocked(const SaveData& save, int32_t skinIndex);
// The first locked skin of a catalogue of `skinCount` entries, or -1.
int32_t NextLockedSkin(const SaveData& save, int32_t skinCount);
// Books one cleared level. With every skin unlocked nothing changes.
Step AddLevelProgress(SaveData& save, const SkinSetting& skins);
// The progress shown on the bar, 0..1.
float Fill(int32_t progress);

}  // namespace SkinGift
}  // namespace ml
