/*
 * Checks how cleared levels turn into keyboard skins. Each AddLevelProgress call adds the
 * catalogue's gift value to the counter in the save; at 100 the lowest locked skin index joins
 * UnlockedKeyboardSkins and the counter returns to 0. The fixture writes small catalogues into a
 * temporary asset folder, and the tests load them by a name made of skin count and gift value.
 * Progress is kept in the SaveData that a test creates, so repeated steps on one save build on
 * each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/config/SaveData.h"
#include "game/config/SkinGift.h"
#include "game/config/SkinSetting.h"
#include "tests/game/config/StorageTestSupport.h"

namespace ml {
namespace {

class SkinGiftTest : public ::testing::Test {
 protected:
  // The catalogues the cases use: `count` skins filled by `value` a level.
  void SetUp() override {
    const int catalogues[][2] = {{3, 20}, {3, 30},  {3, 100}, {3, 250}, {3, 1}, {2, 40},
                                 {3, 50}, {4, 100}, {0, 20},  {1, 20},  {3, 0}};
    for (const auto& [count, value] : catalogues) {
      std::string skins;
      // The skins are all alike, because the cases depend on their number and index alone.
      for (int i = 0; i < count; ++i) skins += std::string(i ? "," : "") + R"({"_skinType": "Default"})";
      folder.Config(Name(count, value),
                    R"({"_giftProgressValue": )" + std::to_string(value) + R"(, "_keyboardSkins": [)" + skins + "]}");
    }
    folder.Open();
  }
  // Used both to write and to load a catalogue, so the names cannot drift apart: 3 skins at 20
  // become "Skins3_20".
  static std::string Name(int count, int value) {
    return "Skins" + std::to_string(count) + "_" + std::to_string(value);
  }
  // The pair has to be a row of the table in SetUp, since callers dereference the result directly.
  // EXPECT is used because ASSERT needs a function returning void.
  std::shared_ptr<const SkinSetting> Catalogue(int count, int value) {
    auto skins = Resources::Load<SkinSetting>(Name(count, value));
    EXPECT_TRUE(skins) << Name(count, value);
    return skins;
  }
  // Levels cleared until the next unlock (0 when none comes within 1000).
  static int LevelsToUnlock(SaveData& save, const SkinSetting& skins, int* unlocked) {
    for (int level = 1; level <= 1000; ++level) {
      const SkinGift::Step step = SkinGift::AddLevelProgress(save, skins);
      // Index 0 is a real unlock, for a save with an empty list, so -1 alone means none. The
      // caller's variable is left untouched until an unlock happens.
      if (step.unlockedSkin >= 0) {
        *unlocked = step.unlockedSkin;
        return level;
      }
    }
    return 0;
  }

  HeadlessPlatform platform;
  test::TempAssets folder;
};

TEST_F(SkinGiftTest, AFullGiftUnlocksTheNextSkinOnTheExactLevelAndStartsAgain) {
  struct Case {
    int value;
    int startProgress;
    int levels;  // cleared levels until the unlock
  };
  // At 30 a level the counter runs 30, 60, 90, 120, so the fourth level unlocks and the extra 20
  // is dropped. 250 still unlocks just one skin. A start of -40 counts as 0: it takes 5 levels at
  // 20, where counting up from -40 would take 7.
  const Case cases[] = {{20, 0, 5}, {30, 0, 4}, {100, 0, 1}, {250, 0, 1}, {20, 90, 1}, {20, -40, 5}, {1, 99, 1}};
  for (const Case& c : cases) {
    const auto skins = Catalogue(3, c.value);
    SaveData save;
    save.CurrentSkinGiftProgress = c.startProgress;
    int unlocked = -1;
    EXPECT_EQ(LevelsToUnlock(save, *skins, &unlocked), c.levels) << c.value << " from " << c.startProgress;
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(save.CurrentSkinGiftProgress, 0) << "the counter starts again";
    EXPECT_EQ(save.UnlockedKeyboardSkins, (std::vector<int32_t>{0, 1}));
  }
}

TEST_F(SkinGiftTest, StepsReportTheBarBeforeAndAfter) {
  const auto skins = Catalogue(2, 40);
  SaveData save;
  const SkinGift::Step first = SkinGift::AddLevelProgress(save, *skins);
  EXPECT_EQ(first.progressBefore, 0);
  EXPECT_EQ(first.progressAfter, 40);
  EXPECT_EQ(first.unlockedSkin, -1);
  SkinGift::AddLevelProgress(save, *skins);
  // The counter would reach 120, but the step reports 0 afterwards, already reset by the unlock.
  const SkinGift::Step third = SkinGift::AddLevelProgress(save, *skins);
  EXPECT_EQ(third.progressBefore, 80);
  EXPECT_EQ(third.progressAfter, 0);
  EXPECT_EQ(third.unlockedSkin, 1);
}

TEST_F(SkinGiftTest, AfterTheLastSkinNothingFillsAnyMore) {
  const auto skins = Catalogue(3, 50);
  SaveData save;
  int unlocked = -1;
  EXPECT_EQ(LevelsToUnlock(save, *skins, &unlocked), 2);
  EXPECT_EQ(LevelsToUnlock(save, *skins, &unlocked), 2);
  EXPECT_EQ(unlocked, 2) << "the last skin";
  EXPECT_EQ(SkinGift::NextLockedSkin(save, 3), -1);
  // With no skin left to win, the step adds nothing, so the bar stays at 0 rather than showing 50.
  const SkinGift::Step step = SkinGift::AddLevelProgress(save, *skins);
  EXPECT_EQ(step.unlockedSkin, -1);
  EXPECT_EQ(step.progressAfter, 0);
  EXPECT_EQ(save.UnlockedKeyboardSkins, (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(SkinGiftTest, UnlockedEntriesBeyondTheCatalogueOrRepeatedCountOnceAndStay) {
  struct Case {
    std::vector<int32_t> unlocked;
    int32_t next;  // first locked skin of four
  };
  // In {4, 5, 6, 7} there are as many entries as skins, yet none is in the range 0 to 3, so skin 0
  // is next; comparing the list's size with the catalogue would miss that.
  const Case cases[] = {{{0, 7, 9}, 1},  {{0, 0, 1, 1}, 2}, {{0, 1, 2, 3, 3}, -1},
                        {{-1, 0, 2}, 1}, {{}, 0},           {{4, 5, 6, 7}, 0}};
  const auto skins = Catalogue(4, 100);
  for (const Case& c : cases) {
    SaveData save;
    save.UnlockedKeyboardSkins = c.unlocked;
    EXPECT_EQ(SkinGift::NextLockedSkin(save, 4), c.next);
    const SkinGift::Step step = SkinGift::AddLevelProgress(save, *skins);
    EXPECT_EQ(step.unlockedSkin, c.next);
    std::vector<int32_t> expected = c.unlocked;
    // A new skin goes to the end without sorting or tidying the list: {0, 7, 9} becomes {0, 7, 9,
    // 1}.
    if (c.next >= 0) expected.push_back(c.next);
    EXPECT_EQ(save.UnlockedKeyboardSkins, expected) << "entries of other versions are kept";
  }
}

TEST_F(SkinGiftTest, AnEmptyCatalogueOrNoProgressNeverUnlocks) {
  SaveData save;
  EXPECT_EQ(SkinGift::AddLevelProgress(save, *Catalogue(0, 20)).unlockedSkin, -1);
  EXPECT_EQ(SkinGift::AddLevelProgress(save, *Catalogue(1, 20)).unlockedSkin, -1) << "skin 0 is unlocked already";
  int unlocked = -1;
  EXPECT_EQ(LevelsToUnlock(save, *Catalogue(3, 0), &unlocked), 0);
  // The same save went through both catalogues worth 20 a level before this, so 0 also shows that
  // they left no progress behind.
  EXPECT_EQ(save.CurrentSkinGiftProgress, 0);
}

}  // namespace
}  // namespace ml
