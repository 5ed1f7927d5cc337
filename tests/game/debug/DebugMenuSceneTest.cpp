/*
 * Boots the game straight into a debug scene and works it through its buttons and toggles, found
 * by path under the scene's Canvas. The results are then read from the active scene's name, the
 * static switches, the save data, the labels and the stored files. The switches are statics that
 * outlive a boot, so the fixture resets them around each test. A press that changes scene shows
 * its result only after some frames, so the tests run frames or wait for the stage before they
 * look.
 */
#include <cstdint>
#include <limits>

#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveSerializer.h"
#include "game/core/SceneNames.h"
#include "game/debug/DebugMenuController.h"
#include "game/debug/DebugSelectLanguageMenu.h"
#include "game/debug/LevelSelectMenuController.h"
#include "tests/game/debug/DebugGameFixture.h"

namespace ml::test {
namespace {

class DebugMenuSceneTest : public DebugGameTest {
 protected:
  DebugMenuSceneTest() { ResetSwitches(); }
  ~DebugMenuSceneTest() override { ResetSwitches(); }
  // Runs before and after each test, so a switch set in one test cannot reach the next. The first
  // test relies on these values: interstitials on and analytics off without setting either.
  static void ResetSwitches() {
    DebugMenuController::ShowInterstitialAds = DebugMenuController::ShowRewardedAds = true;
    DebugMenuController::ShowBannerAds = true;
    DebugMenuController::SendAnalyticsEvent = false;
  }
  // Returns void because ASSERT_EQ needs that. A wrong scene ends this helper only, and the
  // calling test goes on with a recorded failure.
  void BootInto(const char* scene) {
    GameBootOptions options;
    options.firstScene = scene;
    Boot(options);
    Frames(3);
    ASSERT_EQ(ActiveScene(), scene);
  }
  static std::string ActiveScene() { return World::Current().ActiveScene().Name(); }
  template <class T>
  T* Find() {
    T* found = SceneObject::FindObjectOfType<T>(true);
    EXPECT_NE(found, nullptr);
    return found;
  }
  // The path is relative to the Canvas. A missing Canvas or child is recorded as a failure that
  // names the path, and null comes back.
  SceneObject* SceneObj(std::string_view path) {
    SceneObject* canvas = SceneObject::Find("Canvas");
    Transform* t = canvas ? canvas->GetTransform().Find(path) : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t ? &t->GetSceneObject() : nullptr;
  }
  Toggle* Switch(std::string_view row) {
    return SceneObj("SafeArea/" + std::string(row) + "/Toggle")->GetComponent<Toggle>();
  }
  void Press(std::string_view button) { SceneObj("SafeArea/" + std::string(button))->GetComponent<Button>()->Press(); }
};

TEST_F(DebugMenuSceneTest, TheSwitchesShowTheirValuesAndKeepWhatIsSetAcrossScenes) {
  // Set before the boot, so the toggle has to take its first state from the static and not from
  // the scene.
  DebugMenuController::ShowBannerAds = false;
  BootInto(SceneNames::DEBUG_MENU);
  EXPECT_TRUE(Switch("Interstitial")->IsOn());
  EXPECT_FALSE(Switch("Banner")->IsOn());
  EXPECT_FALSE(Switch("Analytics")->IsOn());
  Switch("Analytics")->SetIsOn(true);
  Switch("Interstitial")->SetIsOn(false);
  EXPECT_TRUE(DebugMenuSwitches::SendAnalyticsEvent) << "the level reports read this one";
  EXPECT_FALSE(DebugMenuController::ShowInterstitialAds);

  Press("SelectLevelButton");
  Frames(2);
  ASSERT_EQ(ActiveScene(), SceneNames::SELECT_LEVEL);
  Press("BackButton");
  Frames(2);
  ASSERT_EQ(ActiveScene(), SceneNames::DEBUG_MENU);
  // Analytics and interstitial were set through the toggles, the banner through the static before
  // the boot. All three must come back the same after the round trip.
  EXPECT_TRUE(Switch("Analytics")->IsOn());
  EXPECT_FALSE(Switch("Interstitial")->IsOn());
  EXPECT_FALSE(Switch("Banner")->IsOn());
}

TEST_F(DebugMenuSceneTest, MaxCoinThenPlayShowsTheFullPurseWhateverTheBalanceWas) {
  // The button has to set the balance. Adding would overflow from the int32 maximum, and raising
  // it only when lower would leave 1000000 as it is.
  for (int32_t before : {0, 1000000, std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(before);
    BootInto(SceneNames::DEBUG_MENU);
    // Written after the boot, so it replaces whatever the boot loaded, such as the coins of the
    // previous pass.
    Save().Data().StoredCoin = before;
    Press("MaxCoinButton");
    EXPECT_EQ(Save().Data().StoredCoin, DebugMenuController::MAX_COIN);
    Press("CloseButton");
    ASSERT_TRUE(UntilStageLoaded());
    EXPECT_EQ(ActiveScene(), SceneNames::MAIN);
    EXPECT_EQ(Get<Label>("HomeWindow/SafeArea/CoinArea/Text")->Text(), "999999");
  }
}

TEST_F(DebugMenuSceneTest, DeleteAllDataStartsTheProgressOverAndKeepsPreferencesAndPresets) {
  BootInto(SceneNames::DEBUG_MENU);
  Save().Data().StoredCoin = 500;
  Save().Data().ClearCount = 7;
  Save().Save();
  Save().PresetData().AddDebugPreset("Kept", DebugSettings{});
  Save().SavePresetData();
  Preferences::Current().SetInt("Kept", 1);
  Preferences::Current().Save();
  Press("DeleteAllDataButton");
  ASSERT_TRUE(UntilStageLoaded());
  EXPECT_EQ(Save().Data().StoredCoin, 0);
  EXPECT_EQ(Save().Data().ClearCount, 0);
  // A separate serializer reads the file itself, so the zeros are checked on disk and not just in
  // memory. The preferences below are read back from their file in the same way.
  const SaveData onDisk = SaveSerializer(dataDir / "save.json").Load(SaveDataManager::SaveDataKey, SaveData{});
  EXPECT_EQ(onDisk.ClearCount, 0);
  EXPECT_EQ(onDisk.StoredCoin, 0);
  EXPECT_TRUE(Preferences(dataDir / "prefs.json").HasKey("Kept"));
  EXPECT_EQ(Save().PresetData().DebugSettingPresets.count("Kept"), 1u);
}

TEST_F(DebugMenuSceneTest, TheLanguageSceneOffersEveryEnabledLanguageAndPlaysInThePickedOne) {
  BootInto(SceneNames::SELECT_LANGUAGE);
  const std::vector<std::string> enabled = Localization::Current().EnabledLanguages();
  // The third language is picked below, so fewer than three would leave no button at index 2.
  ASSERT_GE(enabled.size(), 3u);
  Transform& grid = SceneObj("SafeArea/Grid")->GetTransform();
  ASSERT_EQ(grid.ChildCount(), static_cast<int>(enabled.size()));
  for (int i = 0; i < grid.ChildCount(); ++i)
    EXPECT_EQ(grid.GetChild(i)->GetChild(0)->GetSceneObject().GetComponent<Label>()->Text(), enabled[i]);

  grid.GetChild(2)->GetSceneObject().GetComponent<Button>()->Press();
  ASSERT_TRUE(UntilStageLoaded());
  EXPECT_EQ(ActiveScene(), SceneNames::MAIN);
  EXPECT_EQ(Localization::Current().CurrentLanguage(), enabled[2]);
  // Looked up after the switch, so the expected title is in the picked language.
  const std::string title = Localization::Current().GetTermTranslation("Settings/Title");
  EXPECT_EQ(Get<Label>("SettingWindow/Popup/Header/Title")->Text(), title) << "the level's texts are in it";
  Localization::Current().SetCurrentLanguage(enabled[0]);
}

TEST_F(DebugMenuSceneTest, AnUnknownFirstSceneStopsTheStartNamingIt) {
  GameBootOptions options;
  options.firstScene = "NoSuchScene";
  HeadlessPlatform::Options p;
  p.dataDir = dataDir;
  // Built directly, because the test needs the GameBoot object of a failed start to read its
  // error.
  GameBoot boot(std::make_unique<HeadlessPlatform>(p), options);
  EXPECT_FALSE(boot.Booted());
  EXPECT_NE(boot.Error().find("NoSuchScene"), std::string::npos) << boot.Error();
}

}  // namespace
}  // namespace ml::test
