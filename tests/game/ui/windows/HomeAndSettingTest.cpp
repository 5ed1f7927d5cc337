/*
 * Drives the home screen and the settings pop-up with simulated taps on the complete UI root, then
 * reads back labels, window alpha, save data, haptics and counted events. SetUp spawns the root,
 * the path helpers look up objects below it, and EventLog counts what the tests cause on the event
 * bus. Screen taps go through the input path frame by frame, while the switch and version label
 * tests call SettingWindow's handlers directly. Starting a level also depends on the static
 * GameManager::PlayerSpawned flag, so tests that expect a start set it first.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/player/ScreenTouchInfo.h"
#include "game/ui/windows/HomeWindow.h"
#include "game/ui/windows/SettingWindow.h"
#include "game/ui/windows/UIManager.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

// The whole UI root from content, as the main scene holds it.
class HomeAndSettingTest : public UiGameTest {
 protected:
  void SetUp() override {
    // Stored before the spawn so that the level label already finds it; 3 cleared levels make the
    // current one "Level 4".
    Data().ClearCount = 3;
    root = Spawn("ui/UIRoot");
    ASSERT_NE(root, nullptr);
    Frames(2);
  }
  // The path is relative to the UI root and has to name an existing object, because the result of
  // Find is dereferenced at once.
  SceneObject* Obj(std::string_view path) { return &root->GetTransform().Find(path)->GetSceneObject(); }
  float Alpha(std::string_view window) { return Obj(window)->GetComponent<CanvasGroup>()->Alpha(); }
  Vec2 Centre(std::string_view path) { return CentreOf(*Obj(path)->GetComponent<RectTransform>()); }

  SceneObject* root = nullptr;
  EventLog events;
};

TEST_F(HomeAndSettingTest, HomeShowsTheLevelBeingPlayed) {
  EXPECT_EQ(Obj("HomeWindow/SafeArea/LevelText")->GetComponent<Label>()->Text(), "Level 4");
  EXPECT_EQ(Alpha("HomeWindow"), 1.f);
  EXPECT_EQ(Alpha("PlayingWindow"), 0.f);
}

TEST_F(HomeAndSettingTest, ATapOutsideEveryButtonStartsTheLevelOnce) {
  GameManager::PlayerSpawned = true;
  Tap({540, 1100});
  Frames(2);
  EXPECT_EQ(events.Count(GameEventType::LevelStart), 1);
  // The start swaps the two windows, so both alphas are checked: home gone, playing fully in.
  EXPECT_EQ(Alpha("HomeWindow"), 0.f);
  EXPECT_EQ(Alpha("PlayingWindow"), 1.f);
}

// A quick tap: its press and its release both come between two frames.
TEST_F(HomeAndSettingTest, AQuickTapIsHandedOutOverTwoFramesAndStartsTheLevelOnce) {
  GameManager::PlayerSpawned = true;
  Push(PointerEventType::Down, {540, 1100});
  Push(PointerEventType::Up, {540, 1100});
  // Both events are already queued here, yet one frame consumes only the press. The release has to
  // wait for the next frame, otherwise code that polls the phase once per frame would miss Began.
  Frames(1);
  EXPECT_EQ(ScreenTouchInfo::GetPhase(), ScreenTouchPhase::Began);
  EXPECT_EQ(events.Count(GameEventType::LevelStart), 1);
  Frames(1);
  EXPECT_EQ(ScreenTouchInfo::GetPhase(), ScreenTouchPhase::Ended);
  EXPECT_EQ(input->TouchPhase(), ScreenTouchPhase::Ended);
  EXPECT_FALSE(input->IsPressed());
  // Two idle frames more show that neither the release nor a stale phase starts the level a second
  // time.
  Frames(2);
  EXPECT_EQ(events.Count(GameEventType::LevelStart), 1);
  EXPECT_EQ(Alpha("PlayingWindow"), 1.f);
}

TEST_F(HomeAndSettingTest, AQuickTapOnAButtonClicksIt) {
  GameManager::PlayerSpawned = true;
  // The centre is taken before the events are pushed, so press and release hit the same spot and
  // count as a click.
  const Vec2 at = Centre("HomeWindow/SafeArea/SettingButton");
  Push(PointerEventType::Down, at);
  Push(PointerEventType::Up, at);
  Seconds(0.4f);
  EXPECT_EQ(Alpha("SettingWindow"), 1.f);
  // The button takes the tap, so it must not also count as a tap on the empty screen, although the
  // character has spawned.
  EXPECT_EQ(events.Count(GameEventType::LevelStart), 0);
}

TEST_F(HomeAndSettingTest, ATapBeforeTheCharacterSpawnedStartsNothing) {
  // The same spot starts the level in the tests above; here PlayerSpawned is left unset, and that
  // alone holds the start back.
  Tap({540, 1100});
  EXPECT_EQ(events.Count(GameEventType::LevelStart), 0);
}

TEST_F(HomeAndSettingTest, TheSettingsButtonOpensTheSettingWindowAndStartsNothing) {
  GameManager::PlayerSpawned = true;
  Tap(Centre("HomeWindow/SafeArea/SettingButton"));
  EXPECT_EQ(events.Count(GameEventType::LevelStart), 0);
  Seconds(0.4f);
  EXPECT_EQ(Alpha("SettingWindow"), 1.f);
  EXPECT_NEAR(Obj("SettingWindow/Popup")->GetTransform().LocalScale().x, 1.f, 1e-3f);

  // Closing scales the pop-up back to zero, so the next opening pops in again.
  Tap(Centre("SettingWindow/Popup/CloseButton"));
  Seconds(0.4f);
  EXPECT_EQ(Alpha("SettingWindow"), 0.f);
  EXPECT_EQ(Obj("SettingWindow/Popup")->GetTransform().LocalScale(), Vec3::Zero());
  EXPECT_EQ(events.Count(GameEventType::LevelStart), 0);
}

TEST_F(HomeAndSettingTest, VibrationSwitchTogglesSaveHapticsAndTicksAfterwards) {
  auto* settings = Obj("SettingWindow")->GetComponent<SettingWindow>();
  Image* picture = Obj("SettingWindow/Popup/VibrationRow/Switch")->GetComponent<Image>();
  EXPECT_EQ(picture->GetSprite().name, "ui/switch_on");

  // The handler flips the setting first and asks for the tick afterwards, so switching off is
  // silent and switching on gives exactly one LightImpact.
  settings->OnClickVibrationButton();
  EXPECT_FALSE(Data().HapticEnabled);
  EXPECT_FALSE(Haptics::IsEnabled());
  EXPECT_EQ(picture->GetSprite().name, "ui/switch_off");
  EXPECT_TRUE(Platform().Haptics().empty()) << "the tick comes after the switch, which is now off";

  settings->OnClickVibrationButton();
  EXPECT_TRUE(Data().HapticEnabled);
  EXPECT_TRUE(Haptics::IsEnabled());
  EXPECT_EQ(Platform().Haptics(), std::vector<HapticType>{HapticType::LightImpact});
}

TEST_F(HomeAndSettingTest, SoundSwitchChangesOnlyItsFlagAndPicture) {
  auto* settings = Obj("SettingWindow")->GetComponent<SettingWindow>();
  settings->OnClickSoundButton();
  EXPECT_FALSE(Data().SoundsEnabled);
  EXPECT_TRUE(Data().HapticEnabled);
  EXPECT_EQ(Obj("SettingWindow/Popup/SoundRow/Switch")->GetComponent<Image>()->GetSprite().name, "ui/switch_off");
  // Haptics are still enabled at this point, so an empty list means the sound switch asks for no
  // tick at all.
  EXPECT_TRUE(Platform().Haptics().empty());
}

TEST_F(HomeAndSettingTest, HoldingTheVersionLabelOverFiveSecondsUnlocksDebugOnce) {
  auto* settings = Obj("SettingWindow")->GetComponent<SettingWindow>();
  auto* manager = root->GetComponent<UIManager>();
  manager->SetWindowVisible(WindowType::Setting, true, 0, 0);
  Frames(1);

  // Two holds of 4.9 s with a release between never add up.
  for (int i = 0; i < 2; ++i) {
    settings->OnPressedVersionText();
    // Together the two holds last 9.8 s, which would pass the 5 s limit if the release did not
    // clear the time.
    Seconds(4.9f);
    settings->OnReleaseVersionText();
    Frames(1);
    EXPECT_EQ(settings->VersionTextPressingTime(), 0.f);
  }
  EXPECT_EQ(events.Count(SystemEventType::RuntimeDebugEnabled), 0);

  settings->OnPressedVersionText();
  // Stops in the very frame the hold ends, so the checks below still see the time before its
  // reset. The cap of 400 frames keeps the loop from running forever if the gesture never fires.
  for (int i = 0; i < 400 && settings->IsVersionTextPressing(); ++i) Frames(1);
  EXPECT_EQ(events.Count(SystemEventType::RuntimeDebugEnabled), 1);
  EXPECT_LT(settings->VersionTextPressingTime(), 5.f + 1.f / 30) << "just over 5 s";
  EXPECT_FALSE(settings->IsVersionTextPressing());
  EXPECT_GT(settings->VersionTextPressingTime(), 5.f) << "reset only in the next frame";
  EXPECT_EQ(Platform().Haptics().back(), HapticType::Success);
  Frames(1);
  EXPECT_EQ(settings->VersionTextPressingTime(), 0.f);
  Seconds(0.4f);
  EXPECT_EQ(Alpha("SettingWindow"), 0.f) << "the gesture closes the window";
  // The count is still one after the window has closed, so the finger that was never released does
  // not unlock again.
  EXPECT_EQ(events.Count(SystemEventType::RuntimeDebugEnabled), 1);
}

}  // namespace
}  // namespace ml::test
