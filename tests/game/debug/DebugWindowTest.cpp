/*
 * Opens the debug window over a running level, works its tabs, toggles, sliders and preset
 * controls, and compares the live scene, the window's static editing record and the stored
 * presets. Tests of the window boot into a level and open it before they touch a control. The
 * editing record is process-wide and outlives a boot, so a test that wants a truly new run clears
 * the statics first. A repeated boot otherwise serves to read back what was saved.
 */
#include <cmath>
#include <cstdio>

#include "engine/camera/VirtualCamera.h"
#include "engine/ui/ShapedImage.h"
#include "game/camera/CameraRigController.h"
#include "game/core/SceneNames.h"
#include "game/debug/DebugGeneralView.h"
#include "tests/game/config/StorageTestSupport.h"
#include "tests/game/debug/DebugGameFixture.h"

namespace ml::test {
namespace {

// The index is the tab number: the tests cast it to DebugMenuTab and pass it to OnClickTabButton.
// Both arrays must keep the same order as that enum.
constexpr const char* VIEWS[] = {"GeneralView", "ObjectView", "UIView", "CameraView"};
constexpr const char* TABS[] = {"GeneralTab", "ObjectTab", "UITab", "CameraTab"};

// Every view's defaults, as the shipped debug window holds them: the camera
// tab's are the player camera's own, so the default preset moves nothing.
DebugSettings ShippedDefaults() {
  // Needs a loaded level, since the camera values are read from the rig in the scene. A field not
  // set here keeps its DebugSettings default.
  DebugSettings s;
  for (bool* b : {&s.ShowAllUI, &s.ShowSettingsButton, &s.ShowCoin, &s.ShowCurrentLevel, &s.ShowUpgrades,
                  &s.ShowSkinShop, &s.ShowNavigation, &s.ShowOnboarding, &s.ShowStackPoint, &s.ShowPraise,
                  &s.ShowCoinPick, &s.ShowFailUI, &s.ShowEndUI})
    *b = true;
  s.EnableFog = s.ShowEnv = s.EnableCamShake = true;
  auto* rig = SceneObject::FindWithTag(CameraRigController::TAG)->GetComponent<CameraRigController>();
  const VirtualCamera& cam = *rig->PlayerCam();
  // Rounded to three decimals, so 34.99998 becomes 35. The result is compared with ==, and an
  // angle with float noise left in it would not match the rounded one.
  s.PlayingCamRotX = std::round(cam.GetSceneObject().GetTransform().LocalEulerAngles().x * 1000) / 1000;
  s.PlayingCamDampingX = cam.Body().XDamping();
  s.PlayingCamDampingY = cam.Body().YDamping();
  s.PlayingCamDampingZ = cam.Body().ZDamping();
  s.PlayingCamFOV = cam.Lens().FieldOfView;
  return s;  // colours stay clear: the biome's own
}

class DebugWindowTest : public DebugGameTest {
 protected:
  Toggle* UiToggle(std::string_view row) { return Get<Toggle>(ViewPath("UIView", std::string(row) + "/Toggle")); }
  // The name goes into the input field before the click handler is called, as the handler is given
  // no name of its own.
  void CreatePreset(const std::string& name) {
    Get<InputField>(ViewPath("GeneralView", "NameRow/PresetNameInput"))->SetText(name);
    View<DebugGeneralView>("GeneralView")->OnClickCreatePresetButton();
  }
};

TEST_F(DebugWindowTest, FirstShowingBuildsTheDefaultPresetFromEveryViewSavesItAndShowsIt) {
  BootIntoLevel();
  // Taken before the window opens, so the expected values come from a camera the window has not
  // touched yet.
  const DebugSettings shipped = ShippedDefaults();
  OpenWindow();
  const PresetSaveData& presets = Save().PresetData();
  ASSERT_EQ(presets.DebugSettingPresets.size(), 1u);
  EXPECT_EQ(presets.CurrentPresetName, "Default");
  EXPECT_TRUE(presets.GetDebugPreset("Default") == shipped);
  EXPECT_TRUE(DebugWindow::HasEditingSettings);
  EXPECT_TRUE(DebugWindow::EditingSettings == shipped);
  // The controls show the defaults.
  EXPECT_EQ(Get<Slider>(ViewPath("CameraView", "FOV/Slider"))->Value(), shipped.PlayingCamFOV);
  // The label shows one decimal, so the expected text is formatted the same way and not compared
  // as a float.
  char damping[16];
  std::snprintf(damping, sizeof damping, "%.1f", shipped.PlayingCamDampingY);
  EXPECT_EQ(Get<Label>(ViewPath("CameraView", "DampingY/Value"))->Text(), damping);
  EXPECT_TRUE(UiToggle("Coin")->IsOn());
  // It opens on the general tab.
  EXPECT_EQ(Window()->CurrentTab(), DebugMenuTab::General);
  EXPECT_EQ(Alpha("DebugWindow/SafeArea/Content/GeneralView"), 1.f);
  EXPECT_EQ(Alpha("DebugWindow/SafeArea/Content/CameraView"), 0.f);

  // Stored: the next run reads the same preset back.
  Boot();
  EXPECT_TRUE(Save().PresetData().GetDebugPreset("Default") == shipped);
  EXPECT_EQ(Save().PresetData().CurrentPresetName, "Default");
}

TEST_F(DebugWindowTest, SelectingATabShowsOnlyItsViewAndTakesInputOnlyThere) {
  BootIntoLevel();
  OpenWindow();
  // Starts away from tab 0, which a fresh window already shows, so each click is a real change. It
  // ends on tab 1, so the reopened window below can only be on the general tab by going back to
  // it.
  for (int tab : {2, 0, 3, 1}) {
    SCOPED_TRACE(tab);
    Window()->OnClickTabButton(tab);
    EXPECT_EQ(Window()->CurrentTab(), static_cast<DebugMenuTab>(tab));
    for (int k = 0; k < 4; ++k) {
      const auto* view = Get<CanvasGroup>(std::string("DebugWindow/SafeArea/Content/") + VIEWS[k]);
      EXPECT_EQ(view->Alpha(), k == tab ? 1.f : 0.f) << VIEWS[k];
      // Alpha only tells whether a view can be seen. The two input flags are checked as well, so
      // that a hidden view does not take touches meant for the one shown.
      EXPECT_EQ(view->Interactable(), k == tab) << VIEWS[k];
      EXPECT_EQ(view->BlocksRaycasts(), k == tab) << VIEWS[k];
      const Color tabColor = Get<ShapedImage>(std::string("DebugWindow/SafeArea/Tabs/") + TABS[k])->GetColor();
      EXPECT_EQ(tabColor.ToHex(), k == tab ? "#4A3A8CFF" : "#3B3272FF") << TABS[k];
    }
  }
  // Showing the window again starts on the general tab.
  Window()->OnClickCloseButton();
  Seconds(0.5f);
  OpenWindow();
  EXPECT_EQ(Window()->CurrentTab(), DebugMenuTab::General);
}

TEST_F(DebugWindowTest, ANewRunLoadsTheCurrentPresetAtTheFirstShowingOnly) {
  BootIntoLevel();
  OpenWindow();
  // Changed before the preset is created, so Footage is stored with the coins hidden. Creating it
  // also makes it the current preset.
  UiToggle("Coin")->SetIsOn(false);
  CreatePreset("Footage");
  ASSERT_EQ(Save().PresetData().CurrentPresetName, "Footage");

  // A new run: the process-wide record starts empty again.
  ResetDebugStatics();
  // With the statics cleared, only the saved presets carry over from the first run. The coins can
  // be hidden below only because Footage was read back.
  BootIntoLevel();
  EXPECT_TRUE(Obj("HomeWindow/SafeArea/CoinArea")->ActiveSelf()) << "nothing applied before the window opens";
  OpenWindow();
  EXPECT_FALSE(DebugWindow::EditingSettings.ShowCoin);
  EXPECT_FALSE(Obj("HomeWindow/SafeArea/CoinArea")->ActiveSelf());
  // One setting drives the coin area of both the home and the playing window.
  EXPECT_FALSE(Obj("PlayingWindow/SafeArea/CoinArea")->ActiveSelf());

  // Edits since then survive a second showing: nothing is loaded again.
  UiToggle("Coin")->SetIsOn(true);
  // Footage was stored with the coins hidden, so loading it again at the next showing would undo
  // the edit made just above.
  Window()->OnClickCloseButton();
  Seconds(0.5f);
  OpenWindow();
  EXPECT_TRUE(DebugWindow::EditingSettings.ShowCoin);
  EXPECT_TRUE(Obj("HomeWindow/SafeArea/CoinArea")->ActiveSelf());
}

TEST_F(DebugWindowTest, AReloadedLevelTakesTheEditsBackShortlyAfterItStarts) {
  BootIntoLevel();
  OpenWindow();
  UiToggle("Coin")->SetIsOn(false);
  Get<Slider>(ViewPath("CameraView", "FOV/Slider"))->SetValue(45);
  Window()->OnClickReloadButton();
  ASSERT_TRUE(UntilStageLoaded());
  // Right after the load the scene still shows its own state. The edit is put back a little later,
  // within the 0.4 s that follow.
  EXPECT_TRUE(Obj("HomeWindow/SafeArea/CoinArea")->ActiveSelf());
  Seconds(0.4f);
  EXPECT_FALSE(Obj("HomeWindow/SafeArea/CoinArea")->ActiveSelf());
  // The camera view does not re-sync by itself: the scene's camera shows.
  auto* rig = SceneObject::FindWithTag(CameraRigController::TAG)->GetComponent<CameraRigController>();
  // The slider was set to 45 before the reload, so 60 can only come from the new scene's camera.
  EXPECT_EQ(rig->PlayerCam()->Lens().FieldOfView, 60.f);
}

TEST_F(DebugWindowTest, TheDebugButtonComesWithEveryStageLoadOnceDebugModeIsOn) {
  Boot();
  ASSERT_TRUE(UntilStageLoaded());
  Frames(2);
  // Debug mode has not been turned on in this run, so the button window is there but is invisible
  // and takes no input.
  EXPECT_EQ(Alpha("DebugButtonWindow"), 0.f);
  EXPECT_FALSE(Get<CanvasGroup>("DebugButtonWindow")->Interactable());

  // The settings window's hidden gesture.
  InGameEvents::Trigger(SystemEventType::RuntimeDebugEnabled);
  Frames(2);
  EXPECT_EQ(Alpha("DebugButtonWindow"), 1.f);
  // The mode is not triggered a second time, so it has to outlast the scene for the button to show
  // after the reload.
  GameManager::ReloadMainScene();
  ASSERT_TRUE(UntilStageLoaded());
  Frames(2);
  EXPECT_EQ(Alpha("DebugButtonWindow"), 1.f);
  EXPECT_TRUE(Get<CanvasGroup>("DebugButtonWindow")->Interactable());
}

TEST_F(DebugWindowTest, TheDebugMenuButtonLeavesTheLevelForTheDebugMenuScene) {
  BootIntoLevel();
  // Changed in memory only. The test never saves it, so finding 77 after the next boot shows that
  // leaving the level did.
  Save().Data().StoredCoin = 77;
  OpenWindow();
  Window()->OnClickDebugMenuSceneButton();
  Frames(2);
  EXPECT_EQ(World::Current().ActiveScene().Name(), SceneNames::DEBUG_MENU);
  Boot();
  EXPECT_EQ(Save().Data().StoredCoin, 77) << "the level's progress was saved on the way";
}

// The preset store as a damaged or older file may hold it, beside a save
// record that must come through whatever the presets hold.
TEST_F(DebugWindowTest, ADamagedPresetStoreLoadsWhatItCanAndNeverLosesTheSaveRecord) {
  // The listed names are compared as a sequence, in the order the preset container is iterated.
  struct Case {
    const char* name;
    const char* presets;              // the stored "PresetSaveData" value; null: no key
    std::vector<std::string> listed;  // presets once the window has opened
    const char* current;
    bool coinShown;
  };
  // Damage is dropped at the smallest level that holds it. With mistyped fields, A keeps its
  // ShowCoin of false despite the text in PlayingCamFOV, while B, a plain number, goes. When the
  // current preset is missing, A stays, and Default is added and becomes current, so the coins
  // show.
  const Case cases[] = {
      {"no store", nullptr, {"Default"}, "Default", true},
      {"not a record", R"("garbage")", {"Default"}, "Default", true},
      {"presets not a map",
       R"({"DebugSettingPresets": [1, 2], "CurrentPresetName": "A"})",
       {"Default"},
       "Default",
       true},
      {"unknown and mistyped fields",
       R"({"DebugSettingPresets": {"A": {"ShowAllUI": true, "ShowCoin": false, "Sparkle": 3, "PlayingCamFOV": "wide"},
           "B": 5}, "CurrentPresetName": "A"})",
       {"A"},
       "A",
       false},
      {"current preset missing",
       R"({"DebugSettingPresets": {"A": {"ShowAllUI": true, "ShowCoin": false}}, "CurrentPresetName": "Gone"})",
       {"A", "Default"},
       "Default",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has to look like a first run. Leftover statics or files of the previous case would
    // be used in place of the store written below.
    ResetDebugStatics();
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    // The closing brace is added when the file is written, so the preset part can be appended
    // first. A null leaves the key out altogether, which is not the same as storing a JSON null.
    std::string file = R"({"SaveData": {"StoredCoin": 321, "ClearCount": 2})";
    if (c.presets) file += std::string(R"(, "PresetSaveData": )") + c.presets;
    WriteText(dataDir / "save.json", file + "}");

    BootIntoLevel();
    OpenWindow();
    std::vector<std::string> listed;
    for (const auto& [name, settings] : Save().PresetData().DebugSettingPresets) listed.push_back(name);
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(Save().PresetData().CurrentPresetName, c.current);
    EXPECT_EQ(Obj("HomeWindow/SafeArea/CoinArea")->ActiveSelf(), c.coinShown);
    EXPECT_EQ(Save().Data().StoredCoin, 321);

    // Whatever was written since, the record beside the presets is whole.
    Boot();
    EXPECT_EQ(Save().Data().StoredCoin, 321);
    EXPECT_EQ(Save().Data().ClearCount, 2);
  }
}

}  // namespace
}  // namespace ml::test
