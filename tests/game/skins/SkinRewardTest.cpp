/*
 * Plays the end of a level and follows the gift from the result window's progress bar to the
 * reward window, the preview and the save. Tests set up owned skins and progress in Data(), call
 * ClearLevel, and then compare the windows, the recorded events and the stored file. Both ways out
 * of the reward window lead to one scene reload, but only the use button changes the skin worn.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "game/player/PlayerComponents.h"
#include "game/skins/SkinPreview.h"
#include "game/skins/SkinRewardWindow.h"
#include "game/ui/windows/ResultWindow.h"
#include "game/ui/windows/UIManager.h"
#include "tests/game/config/StorageTestSupport.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

// The shipped windows and preview rig on the shipped catalogue (eight
// skins, 20 gift progress a level).
class SkinRewardTest : public UiGameTest {
 protected:
  void SetUp() override {
    RegisterPlayerComponents();
    ASSERT_TRUE(GameSetting::LoadSettings());
    rig = Spawn("skins/SkinPreviewRig");
    root = Spawn("ui/UIRoot");
    ASSERT_TRUE(rig && root);
    manager = root->GetComponent<UIManager>();
    reward = Find<SkinRewardWindow>(root, "SkinRewardWindow");
    // One frame runs before a test touches the save or shows a window.
    Frames(1);
  }
  SceneObject* Window(std::string_view name) { return &root->GetTransform().Find(name)->GetSceneObject(); }
  // A window counts as shown when its fade is all but over and it takes input, so one at alpha 0.5
  // does not pass.
  bool Shown(std::string_view name) {
    const auto* group = Window(name)->GetComponent<CanvasGroup>();
    return group->Alpha() > 0.99f && group->BlocksRaycasts();
  }
  // The level ends: the result window appears and plays through.
  void ClearLevel() {
    manager->SetWindowVisible(WindowType::Result, true, UIManager::POPUP_FADE, 0);
    // Three seconds leave time for the fade and the bar's fill, so tests compare settled values.
    Seconds(3.f);
  }
  // Reads the file on disk and not Data(), which separates a change that was saved from one held
  // in memory.
  nlohmann::json Stored() {
    return nlohmann::json::parse(ReadText(runtime.GetPlatform().DataDir() / "save.json"))["SaveData"];
  }
  ParticleSystem& Confetti() { return *rig->GetComponent<SkinPreview>()->Confetti().at(0); }

  SceneObject* rig = nullptr;
  SceneObject* root = nullptr;
  UIManager* manager = nullptr;
  SkinRewardWindow* reward = nullptr;
  EventLog events;
};

TEST_F(SkinRewardTest, AFullGiftShowsTheNewSkinWhereTheLevelWouldGoOn) {
  Data().UnlockedKeyboardSkins = {0, 1, 2, 3};
  // With 80 stored, the level's 20 makes 100 and fills the gift. Skins 0 to 3 are owned, so index
  // 4 is the one added, and progress starts again at 0.
  Data().CurrentSkinGiftProgress = 80;
  ClearLevel();
  EXPECT_EQ(Data().UnlockedKeyboardSkins, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(Data().CurrentSkinGiftProgress, 0);
  EXPECT_EQ(events.Count(GameEventType::SkinUnlocked), 1);
  EXPECT_TRUE(Shown("SkinRewardWindow"));
  // The bar stays full although the stored progress is already 0, because it shows the gift just
  // won.
  EXPECT_FLOAT_EQ(Find<Image>(root, "ResultWindow/SafeArea/GiftBar/Track/Fill")->FillAmount(), 1.f);
  const SkinPreview* preview = rig->GetComponent<SkinPreview>();
  EXPECT_TRUE(preview->IsRendering());
  EXPECT_EQ(Find<RawImage>(root, "SkinRewardWindow/SafeArea/Popup/Preview")->GetRenderTexture(),
            preview->RenderTexture());
  // The children of Models stand in skin order, so child 4 is the model of the new skin.
  EXPECT_TRUE(preview->GetTransform().Find("Turntable/Models")->GetChild(4)->GetSceneObject().ActiveSelf());
}

TEST_F(SkinRewardTest, TheBarFillsWithoutAWindowBeforeTheGiftIsFullAndHidesOnceAllAreWon) {
  // Stored progress goes from 20 to 40 out of 100, which gives a fill of 0.4 and the text 40%.
  Data().CurrentSkinGiftProgress = 20;
  ClearLevel();
  EXPECT_EQ(Data().CurrentSkinGiftProgress, 40);
  EXPECT_FALSE(Shown("SkinRewardWindow"));
  EXPECT_TRUE(Window("ResultWindow/SafeArea/GiftBar")->ActiveSelf());
  EXPECT_FLOAT_EQ(Find<Image>(root, "ResultWindow/SafeArea/GiftBar/Track/Fill")->FillAmount(), 0.4f);
  EXPECT_EQ(Find<Label>(root, "ResultWindow/SafeArea/GiftBar/Track/Percent")->Text(), "40%");

  // A second appearance of the same level books nothing more.
  manager->SetWindowVisible(WindowType::Result, false, 0, 0);
  ClearLevel();
  EXPECT_EQ(Data().CurrentSkinGiftProgress, 40);
}

TEST_F(SkinRewardTest, WithEverySkinWonTheBarStaysHidden) {
  Data().UnlockedKeyboardSkins = {0, 1, 2, 3, 4, 5, 6, 7};
  // All eight skins are owned, so there is no gift left to work towards: progress stays at 60 and
  // does not become 80.
  Data().CurrentSkinGiftProgress = 60;
  ClearLevel();
  EXPECT_FALSE(Window("ResultWindow/SafeArea/GiftBar")->ActiveSelf());
  EXPECT_EQ(Data().CurrentSkinGiftProgress, 60);
  EXPECT_FALSE(Shown("SkinRewardWindow"));
}

TEST_F(SkinRewardTest, EveryAppearancePlaysTheConfetti) {
  Data().UnlockedKeyboardSkins = {0, 5};
  for (int shown = 0; shown < 2; ++shown) {
    // Clearing first keeps confetti left from the previous round from satisfying the check after
    // the window appears.
    Confetti().Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ASSERT_FALSE(Confetti().IsPlaying());
    manager->SetWindowVisible(WindowType::SkinReward, true, UIManager::POPUP_FADE, 0);
    Seconds(0.4f);
    EXPECT_TRUE(Confetti().IsPlaying()) << "appearance " << shown;
    EXPECT_EQ(Platform().Haptics().back(), HapticType::Success);
    manager->SetWindowVisible(WindowType::SkinReward, false, 0, 0);
    Frames(1);
    EXPECT_FALSE(rig->GetComponent<SkinPreview>()->IsRendering());
  }
}

TEST_F(SkinRewardTest, DeclineGoesOnToTheNextLevelAndTheSavedGiftSurvives) {
  Data().UnlockedKeyboardSkins = {0, 1, 2, 3};
  Data().CurrentSkinGiftProgress = 80;
  // Skin 2 is worn here, so a fall back to skin 0 or a switch to the new skin 4 would both show up
  // below.
  Data().CurrentKeyboardSkinIndex = 2;
  ClearLevel();
  // The point is taken before the first tap, so both taps land on the same spot. The second one
  // must not ask for another reload.
  const Vec2 at = CentreOf(*Find<RectTransform>(root, "SkinRewardWindow/SafeArea/Popup/NoThanksButton"));
  Tap(at);
  Tap(at);
  EXPECT_EQ(events.Count(SystemEventType::BeforeMainSceneReload), 1) << "one reload, as the next-level button";
  EXPECT_EQ(events.Count(GameEventType::SkinChanged), 0);
  // Declining leaves the gift won: the file already holds skin 4 and a progress of 0.
  const nlohmann::json stored = Stored();
  EXPECT_EQ(stored["UnlockedKeyboardSkins"], nlohmann::json({0, 1, 2, 3, 4}));
  EXPECT_EQ(stored["CurrentSkinGiftProgress"], 0);
  EXPECT_EQ(stored["CurrentKeyboardSkinIndex"], 2) << "declined: the skin worn stays";
}

TEST_F(SkinRewardTest, UseWearsTheNewSkinFromTheNextLevelOn) {
  Data().UnlockedKeyboardSkins = {0, 1, 2, 3};
  Data().CurrentSkinGiftProgress = 80;
  ClearLevel();
  // Skin 4 was just won, so this one tap has to set it as worn, announce the change, save it and
  // go on to the next level.
  Tap(CentreOf(*Find<RectTransform>(root, "SkinRewardWindow/SafeArea/Popup/UseButton")));
  EXPECT_EQ(Data().CurrentKeyboardSkinIndex, 4);
  EXPECT_EQ(events.Count(GameEventType::SkinChanged), 1);
  EXPECT_EQ(events.Count(SystemEventType::BeforeMainSceneReload), 1);
  EXPECT_EQ(Stored()["CurrentKeyboardSkinIndex"], 4);
}

}  // namespace
}  // namespace ml::test
