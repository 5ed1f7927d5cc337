/*
 * Drives the debug window's UI, camera and object views inside a running level and checks that
 * each control changes the game and the settings being edited. Controls are set directly on their
 * toggles, sliders and buttons, and the result is read from the real windows, camera rig and
 * render settings. Some tests write the edited settings themselves and then fire the sync event,
 * which takes the opposite path, from stored values back to controls and game. The last test needs
 * no game and checks only the colour text.
 */
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/ColorPicker.h"
#include "game/camera/CameraRigController.h"
#include "game/config/BiomeInfo.h"
#include "game/debug/DebugColorPreviewButton.h"
#include "game/debug/DebugObjectView.h"
#include "game/stage/BiomeGenerator.h"
#include "game/ui/windows/HomeWindow.h"
#include "tests/game/debug/DebugGameFixture.h"

namespace ml::test {
namespace {

// Each row of the UI view and the objects it shows and hides.
struct UiRow {
  const char* row;
  std::vector<const char*> targets;
};
// The coin row has to stay at index 1, because the reset check picks it by position.
const std::vector<UiRow>& UiRows() {
  static const std::vector<UiRow> rows = {
      {"Settings", {"HomeWindow/SafeArea/SettingButton"}},
      {"Coin", {"HomeWindow/SafeArea/CoinArea", "PlayingWindow/SafeArea/CoinArea", "ShoppingWindow/SafeArea/CoinArea"}},
      {"CurrentLevel", {"PlayingWindow/SafeArea/LevelText"}},
      {"Navigation", {"HomeWindow/SafeArea/DragHint"}},
      {"FailUI", {"FailedWindow"}},
      {"EndUI", {"ResultWindow"}},
  };
  return rows;
}

class DebugDisplayViewsTest : public DebugGameTest {
 protected:
  void SetUp() override {
    // The window is opened only once the level is in, since the views act on objects of the main
    // scene.
    BootIntoLevel();
    OpenWindow();
  }
  Toggle* UiToggle(std::string_view row) { return Get<Toggle>(ViewPath("UIView", std::string(row) + "/Toggle")); }
  bool Shown(const char* path) { return Obj(path)->ActiveSelf(); }
  CameraRigController* Rig() {
    return SceneObject::FindWithTag(CameraRigController::TAG)->GetComponent<CameraRigController>();
  }
  ColorPicker* Picker() { return Get<ColorPicker>(ViewPath("ObjectView", "ColorPicker")); }
};

TEST_F(DebugDisplayViewsTest, TheMasterSwitchHidesEveryTargetAndGreysTheRowsWhileKeepingTheirStates) {
  Window()->OnClickTabButton(int(DebugMenuTab::UI));
  // One row is turned off before the master switch, so that a row's own state can be told apart
  // from being hidden by the master.
  UiToggle("Coin")->SetIsOn(false);
  UiToggle("AllUI")->SetIsOn(false);
  for (const UiRow& r : UiRows()) {
    SCOPED_TRACE(r.row);
    for (const char* target : r.targets) EXPECT_FALSE(Shown(target)) << target;
    EXPECT_FALSE(UiToggle(r.row)->Interactable());
    // The greyed toggles still show their own states: off for the coin row, on for the others.
    EXPECT_EQ(UiToggle(r.row)->IsOn(), std::string(r.row) != "Coin");
  }
  // The master switch is stored in a field of its own, and the rows' fields keep their values.
  // That is how the rows can return as they were.
  EXPECT_FALSE(DebugWindow::EditingSettings.ShowAllUI);
  EXPECT_TRUE(DebugWindow::EditingSettings.ShowSettingsButton);

  UiToggle("AllUI")->SetIsOn(true);
  for (const UiRow& r : UiRows()) {
    SCOPED_TRACE(r.row);
    // Turning the master on brings back only what its row allows, so the coin areas stay hidden.
    for (const char* target : r.targets) EXPECT_EQ(Shown(target), std::string(r.row) != "Coin") << target;
    EXPECT_TRUE(UiToggle(r.row)->Interactable());
  }

  // The reset button brings every row back on.
  Get<Button>(ViewPath("UIView", "Reset"))->Press();
  // Only the coin row was off, so its targets are the ones that show whether the reset worked.
  for (const char* target : UiRows()[1].targets) EXPECT_TRUE(Shown(target)) << target;
}

// The skin shop button is whatever the home window's content wires; the UI
// view finds it through the home window.
TEST_F(DebugDisplayViewsTest, TheSkinShopSwitchHidesTheHomeWindowsSkinShopButton) {
  Button* shopButton = Get<HomeWindow>("HomeWindow")->SkinShopButton();
  ASSERT_NE(shopButton, nullptr);
  SceneObject* button = &shopButton->GetSceneObject();
  ASSERT_TRUE(button->ActiveSelf());
  Window()->OnClickTabButton(int(DebugMenuTab::UI));
  UiToggle("SkinShop")->SetIsOn(false);
  EXPECT_FALSE(button->ActiveSelf());
  UiToggle("SkinShop")->SetIsOn(true);
  EXPECT_TRUE(button->ActiveSelf());
  // The master switch reaches this button too, although its path is not in the table of rows.
  UiToggle("AllUI")->SetIsOn(false);
  EXPECT_FALSE(button->ActiveSelf());
}

TEST_F(DebugDisplayViewsTest, TheCameraViewMovesThePlayerCameraAndClampsStoredValuesAtSync) {
  Window()->OnClickTabButton(int(DebugMenuTab::Camera));
  VirtualCamera* cam = Rig()->PlayerCam();
  ASSERT_NE(cam, nullptr);
  struct Case {
    const char* row;
    float value;
    float (*read)(VirtualCamera&);
  };
  // Angles are read back between 0 and 360, so a yaw of -20 comes back as 340, and taking off 360
  // gives the slider's value again.
  const Case cases[] = {
      {"FOV", 35, [](VirtualCamera& c) { return c.Lens().FieldOfView; }},
      {"RotX", 45, [](VirtualCamera& c) { return c.GetSceneObject().GetTransform().LocalEulerAngles().x; }},
      {"RotY", -20, [](VirtualCamera& c) { return c.GetSceneObject().GetTransform().LocalEulerAngles().y - 360; }},
      {"DampingX", 2, [](VirtualCamera& c) { return c.Body().XDamping(); }},
      {"DampingZ", 7.5f, [](VirtualCamera& c) { return c.Body().ZDamping(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Get<Slider>(ViewPath("CameraView", std::string(c.row) + "/Slider"))->SetValue(c.value);
    EXPECT_NEAR(c.read(*cam), c.value, 1e-3f);
    char shown[16];
    // The text beside a slider has one decimal: 35 shows as 35.0 and 7.5 as 7.5.
    std::snprintf(shown, sizeof shown, "%.1f", c.value);
    EXPECT_EQ(Get<Label>(ViewPath("CameraView", std::string(c.row) + "/Value"))->Text(), shown);
  }
  EXPECT_EQ(DebugWindow::EditingSettings.PlayingCamFOV, 35.f);

  Get<Toggle>(ViewPath("CameraView", "Shake/Toggle"))->SetIsOn(false);
  EXPECT_FALSE(Rig()->GetImpulseSource()->IsEnabled());

  // Written past the slider, as a stored preset could hold it. The sync has to bring 120 down to
  // 90 in the slider, in the settings and on the camera, or the three would disagree.
  DebugWindow::EditingSettings.PlayingCamRotX = 120;
  InGameEvents::Trigger(DebugEventType::NeedsSyncSettings);
  EXPECT_EQ(Get<Slider>(ViewPath("CameraView", "RotX/Slider"))->Value(), 90.f);
  EXPECT_EQ(DebugWindow::EditingSettings.PlayingCamRotX, 90.f);
  // The tolerance is wider here because reading a pitch back from a rotation loses precision close
  // to 90 degrees.
  EXPECT_NEAR(cam->GetSceneObject().GetTransform().LocalEulerAngles().x, 90, 1e-2f);

  Get<Button>(ViewPath("CameraView", "Resets/FovReset"))->Press();
  // The field of view was left at 35 by the table above, so 60 can only come from the reset.
  EXPECT_EQ(cam->Lens().FieldOfView, 60.f);
}

TEST_F(DebugDisplayViewsTest, FogAndSceneryFollowTheirSwitches) {
  Window()->OnClickTabButton(int(DebugMenuTab::Object));
  Get<Toggle>(ViewPath("ObjectView", "Fog/Toggle"))->SetIsOn(false);
  EXPECT_FALSE(RenderSettings::Fog());
  EXPECT_FALSE(DebugWindow::EditingSettings.EnableFog);
  Get<Toggle>(ViewPath("ObjectView", "Env/Toggle"))->SetIsOn(false);
  Transform* environments = SceneObject::FindObjectOfType<BiomeGenerator>(true)->Environments();
  EXPECT_FALSE(environments->GetSceneObject().ActiveSelf());
  Get<Button>(ViewPath("ObjectView", "EnvReset"))->Press();
  EXPECT_TRUE(environments->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(DebugWindow::EditingSettings.ShowEnv);

  // A preset with the fog off turns it off when it is loaded.
  Get<Toggle>(ViewPath("ObjectView", "Fog/Toggle"))->SetIsOn(true);
  // Changes the stored value while the toggle is on and the fog is showing, so only the sync can
  // turn the fog off.
  DebugWindow::EditingSettings.EnableFog = false;
  InGameEvents::Trigger(DebugEventType::NeedsSyncSettings);
  EXPECT_FALSE(RenderSettings::Fog());
}

TEST_F(DebugDisplayViewsTest, ThePickerPaintsTheChosenColourAndTheBiomeKeepsItsOwnSky) {
  Window()->OnClickTabButton(int(DebugMenuTab::Object));
  EXPECT_FALSE(Picker()->GetSceneObject().ActiveSelf()) << "hidden until a colour is tapped";
  // Kept to compare by identity at the end: the reset has to bring back this very material, not
  // one that looks the same.
  const std::shared_ptr<Material> biomeSky = RenderSettings::Skybox();
  ASSERT_NE(biomeSky, nullptr);
  const Color biomeTop = biomeSky->GetColor(RenderSettings::SKY_TOP);
  const Color biomeFog = RenderSettings::FogColor();

  View<DebugObjectView>("ObjectView")->OnClickColorButton(DebugObjectView::ColorSlot::SkyTop);
  EXPECT_TRUE(Picker()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(Picker()->GetColor().ToHex(false), biomeTop.ToHex(false)) << "starts from what the sky shows";
  Picker()->SetColor(Color::Red());
  EXPECT_EQ(RenderSettings::SkyTopColor(), Color::Red());
  // The sky now shows red while the biome's material has its old colour, so the edit was made on
  // another material. Painting the shared one would leave the biome changed after a reset.
  EXPECT_EQ(biomeSky->GetColor(RenderSettings::SKY_TOP), biomeTop) << "the biome's material is shared";
  EXPECT_EQ(DebugWindow::EditingSettings.SkyBoxTopColor, Color::Red());
  EXPECT_EQ(Get<Label>(ViewPath("ObjectView", "SkyTop/Swatch/Hex"))->Text(), "FF0000");

  // Choosing another slot redirects the open picker, so blue goes to the fog and the sky stays
  // red.
  View<DebugObjectView>("ObjectView")->OnClickColorButton(DebugObjectView::ColorSlot::Fog);
  Picker()->SetColor(Color::Blue());
  EXPECT_EQ(RenderSettings::FogColor(), Color::Blue());
  EXPECT_EQ(RenderSettings::SkyTopColor(), Color::Red()) << "the picker left the sky";
  Get<Button>(ViewPath("ObjectView", "ColorPicker/Top/CloseButton"))->Press();
  EXPECT_FALSE(Picker()->GetSceneObject().ActiveSelf());
  // Closing has to detach the picker from its slot as well as hide it; otherwise this green would
  // reach the fog.
  Picker()->SetColor(Color::Green());
  EXPECT_EQ(RenderSettings::FogColor(), Color::Blue()) << "a closed picker edits nothing";

  Get<Button>(ViewPath("ObjectView", "SkyReset"))->Press();
  Get<Button>(ViewPath("ObjectView", "FogReset"))->Press();
  EXPECT_EQ(RenderSettings::Skybox(), biomeSky);
  EXPECT_EQ(RenderSettings::FogColor(), biomeFog);
}

// Each channel is scaled to 255 and rounded: 0.5 gives 127.5, which becomes 128 or 80 in hex, and
// 0.0392 gives 9.996, which becomes 10 or 0A. Alpha is left out, as the 0.3 in the second case
// shows.
TEST(DebugColorPreviewButtonTest, ShowsSixUpperCaseHexDigits) {
  const std::pair<Color, const char*> cases[] = {
      {Color::Black(), "000000"},
      {{1.f, 0.5f, 0.f, 0.3f}, "FF8000"},
      {{0.0392f, 0.702f, 1.f}, "0AB3FF"},
  };
  for (const auto& [color, hex] : cases) EXPECT_EQ(DebugColorPreviewButton::HexText(color), hex);
}

}  // namespace
}  // namespace ml::test
