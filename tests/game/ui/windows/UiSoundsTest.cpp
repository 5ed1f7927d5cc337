/*
 * Drives the UI with taps and checks what a headless mixer was asked to play and what it put out.
 * SetUp loads the sound presets and switches the mixer's logging on, then each test calls Open to
 * bring up the UI root. Saved data that must hold from the start is set before Open. Heard tells
 * which sounds began, Level how loud the output was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/SfxPresetFile.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/audio/WavFile.h"
#include "game/core/GameSounds.h"
#include "game/core/flow/SoundSwitch.h"
#include "game/ui/windows/SettingWindow.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

// The UI root from content with the shipped sounds, and the sound switch
// the main scene carries.
class UiSoundsTest : public UiGameTest {
 protected:
  void SetUp() override {
    ASSERT_GT(SfxPresetFile::LoadAll(runtime.GetAssets(), runtime.Audio()), 0);
    mixer = dynamic_cast<HeadlessMixer*>(&runtime.Audio().Backend());
    ASSERT_NE(mixer, nullptr);
    // Capture keeps the mixed samples that Level measures, and recording keeps the entries that
    // Heard lists. Both are on before Open, so sounds of the first frames are included.
    mixer->SetCapture(true);
    mixer->SetRecording(true);
  }
  void Open() {
    SceneObject::Create("Sounds")->AddComponent<SoundSwitch>();
    root = Spawn("ui/UIRoot");
    ASSERT_NE(root, nullptr);
    Frames(2);
  }
  // Clears the records after copying their names, so each call lists only the sounds since the one
  // before.
  std::vector<std::string> Heard() {
    std::vector<std::string> names;
    for (const auto& r : mixer->Records()) names.push_back(r.name);
    mixer->ClearRecords();
    return names;
  }
  // The loudness of the next frames (half a second: the music has rests).
  double Level(int frames = 30) {
    // Marks the end of the buffer before the frames run, so earlier sound does not count towards
    // the level.
    const size_t from = mixer->Captured().size();
    Frames(frames);
    return Rms(mixer->Captured(), from, mixer->Captured().size());
  }
  void TapOn(std::string_view path) {
    Tap(CentreOf(*root->GetTransform().Find(path)->GetSceneObject().GetComponent<RectTransform>()));
  }

  SceneObject* root = nullptr;
  HeadlessMixer* mixer = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(UiSoundsTest, MusicPlaysOnTheHomeWindowAndStopsWhenTheLevelStarts) {
  Open();
  EXPECT_EQ(Heard(), Names{std::string(GameSounds::MUSIC)});
  EXPECT_GT(Level(), 0.005);
  GameManager::PlayerSpawned = true;
  Tap({540, 1100});
  Frames(2);
  EXPECT_EQ(Level(), 0.0);
}

TEST_F(UiSoundsTest, ButtonsTapAndThePopupIsHeardOpeningAndClosing) {
  Open();
  // Discards the music's start, which would otherwise head the exact list compared below.
  Heard();
  TapOn("HomeWindow/SafeArea/SettingButton");
  EXPECT_EQ(Heard(), (Names{"button_tap", "window_open"}));
  Seconds(0.5f);
  TapOn("SettingWindow/Popup/CloseButton");
  Seconds(0.5f);
  EXPECT_EQ(Heard(), (Names{"button_tap", "window_close"}));
}

// The switch silences what is already playing in the very frame it is
// flipped, and new sounds too; flipped back, the music is heard again.
TEST_F(UiSoundsTest, TheSoundSwitchMutesEverythingAtOnce) {
  Open();
  TapOn("HomeWindow/SafeArea/SettingButton");
  Seconds(0.5f);
  EXPECT_GT(Level(), 0.005);
  auto* setting = root->GetTransform().Find("SettingWindow")->GetSceneObject().GetComponent<SettingWindow>();
  ASSERT_NE(setting, nullptr);
  setting->OnClickSoundButton();
  EXPECT_FALSE(Data().SoundsEnabled);
  // Measures a single frame: a fade-out would leave samples above zero here and fail.
  EXPECT_EQ(Level(1), 0.0);
  GameSounds::Play(GameSounds::BUTTON_TAP);
  EXPECT_EQ(Level(), 0.0);
  EXPECT_GT(runtime.Audio().BusyVoices(), 0);  // the music goes on unheard
  setting->OnClickSoundButton();
  EXPECT_GT(Level(), 0.005);
}

TEST_F(UiSoundsTest, TheGameInTheBackgroundIsSilentAndItsMusicReturnsWithIt) {
  Open();
  EXPECT_GT(Level(), 0.005);
  runtime.GetEngine().SetApplicationPaused(true);
  EXPECT_EQ(Level(), 0.0);
  runtime.GetEngine().SetApplicationPaused(false);
  EXPECT_GT(Level(), 0.005);
  EXPECT_TRUE(Data().SoundsEnabled) << "the switch is the player's alone";
}

TEST_F(UiSoundsTest, ASwitchSavedOffIsMutedFromTheFirstFrame) {
  Data().SoundsEnabled = false;
  Open();
  EXPECT_TRUE(runtime.Audio().IsMuted());
  // Stops the test if nothing was recorded, since front() needs an entry. A muted sound is still
  // recorded, but marked as not audible.
  ASSERT_FALSE(mixer->Records().empty());
  EXPECT_FALSE(mixer->Records().front().audible);
  // Starts at sample 0, so even a brief sound before the mute took hold would fail.
  EXPECT_EQ(Rms(mixer->Captured(), 0, mixer->Captured().size()), 0.0);
}

}  // namespace
}  // namespace ml::test
