/*
 * Turns cleared levels into unlocked keyboard skins by editing the save record in memory.
 * AddLevelProgress finds the next locked index, adds the gift value and returns a Step with the
 * progress before and after; storing the record is left to the caller.
 */
#include "game/config/SkinGift.h"

#include <algorithm>

#include "engine/math/SaturatingInt.h"
#include "game/config/SaveData.h"
#include "game/config/SkinSetting.h"

namespace ml::SkinGift {

bool IsUnlocked(const SaveData& save, int32_t skinIndex) {
  const auto& unlocked = save.UnlockedKeyboardSkins;
  return std::find(unlocked.begin(), unlocked.end(), skinIndex) != unlocked.end();
}

int32_t NextLockedSkin(const SaveData& save, int32_t skinCount) {
  // Walks the catalogue, not the unlocked list: with {0, 9} unlocked and 3 skins the answer is 1.
  for (int32_t i = 0; i < skinCount; ++i)
    if (!IsUnlocked(save, i)) return i;
  return -1;
}

Step AddLevelProgress(SaveData& save, const SkinSetting& skins) {
  Step step;
  // A stored value below 0 would hold the gift back for many levels.
  step.progressBefore = std::max(0, save.CurrentSkinGiftProgress);
  step.progressAfter = step.progressBefore;
  const int32_t next = NextLockedSkin(save, static_cast<int32_t>(skins.KeyboardSkins().size()));
  // Returns before any write to the record.
  if (next < 0) return step;
  const int32_t filled = SaturatingAdd(step.progressBefore, std::max(0, skins.GiftProgressValue()));
  // 95 + 10 = 105 unlocks the skin, and the 5 above FULL are not carried over.
  if (filled >= FULL) {
    save.UnlockedKeyboardSkins.push_back(next);
    step.unlockedSkin = next;
    step.progressAfter = 0;
  } else {
    step.progressAfter = filled;
  }
  save.CurrentSkinGiftProgress = step.progressAfter;
  return step;
}

// The cast comes first because integer division would turn 30 / 100 into 0.
float Fill(int32_t progress) { return std::clamp(static_cast<float>(progress) / FULL, 0.f, 1.f); }

}  // namespace ml::SkinGift
