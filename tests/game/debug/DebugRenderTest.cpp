// The debug views' controls under the GL renderer: each one changes what is
// drawn in the frame it is used. Needs a display or SDL's off-screen driver;
// skips without GL.
#ifdef MONEYLANE_HAVE_GL
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/GameBoot.h"
#include "game/debug/DebugButtonWindow.h"
#include "game/debug/DebugObjectView.h"
#include "game/debug/DebugWindow.h"
#include "tests/engine/platform/sdl/HiddenWindow.h"
#include "tests/game/debug/DebugGameFixture.h"

namespace ml::test {
namespace {

constexpr int W = 270, H = 480;

int Distance(Color32 a, Color32 b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// Pixels that came at least `by` closer to `c`.
int CountShiftedTowards(const Texture2D& before, const Texture2D& after, Color c, int by = 40) {
  const Color32 want = c.ToColor32();
  int n = 0;
  for (int y = 0; y < after.Height(); ++y)
    for (int x = 0; x < after.Width(); ++x)
      n += Distance(after.GetPixel(x, y), want) <= Distance(before.GetPixel(x, y), want) - by;
  return n;
}

// Pixels inside `r` that changed by more than `by`.
int CountChanged(const Texture2D& before, const Texture2D& after, const Rect& r, int by = 40) {
  int n = 0;
  for (int y = int(r.y); y < int(r.YMax()); ++y)
    for (int x = int(r.x); x < int(r.XMax()); ++x) n += Distance(before.GetPixel(x, y), after.GetPixel(x, y)) > by;
  return n;
}

// The runner's lit orange body (and whatever else is that orange).
int CountRunnerOrange(const Texture2D& img) {
  int n = 0;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      const Color32 p = img.GetPixel(x, y);
      n += p.r > 180 && p.g > 60 && p.g < 170 && p.b < 90;
    }
  return n;
}

class DebugRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DebugGameTest::ResetDebugStatics();
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "ml_debug_render_test");
    auto platform = OpenHiddenWindow(W, H, "ml_debug_render_test");
    if (!platform->IsOpen()) GTEST_SKIP() << "no display or GL: " << platform->Error();
    std::string error;
    renderer = std::make_unique<GlRenderer>();
    ASSERT_TRUE(renderer->Init(&SdlPlatform::GetProcAddress, &error)) << error;
    SdlPlatform* screen = platform.get();
    GameBootOptions options;
    options.seed = 1;
    options.debugMode = true;
    options.beforeLaunch = [this, screen](Runtime& runtime) { renderer->Install(runtime.GetEngine(), *screen, 0); };
    game = std::make_unique<GameBoot>(std::move(platform), options);
    ASSERT_TRUE(game->Booted()) << game->Error();
    for (int i = 0; i < 600 && stages.stagesLoaded == 0; ++i) Frames(1);
    ASSERT_EQ(stages.stagesLoaded, 1);
    // The window builds the record once, then steps aside for the pictures.
    Find<DebugButtonWindow>()->OnClickDebugMenuButton();
    Frames(2);
    Find<DebugWindow>()->OnClickCloseButton();
    Frames(90);
  }
  void TearDown() override {
    // As the desktop game ends: the engine stops, the renderer goes while
    // the window's context is alive, then the game and its window.
    if (game && game->GetRuntime()) game->GetRuntime()->GetEngine().Shutdown();
    renderer.reset();
    game.reset();
    DebugGameTest::ResetDebugStatics();
  }
  void Frames(int n) { game->GetRuntime()->RunFrames(n); }
  template <class T>
  T* Find() {
    return SceneObject::FindObjectOfType<T>(true);
  }
  template <class T>
  T* Control(std::string_view view, std::string_view path) {
    Transform* root = &SceneObject::FindWithTag("UIManager")->GetTransform();
    Transform* t = root->Find(DebugGameTest::ViewPath(view, path));
    EXPECT_NE(t, nullptr) << path;
    return t ? t->GetSceneObject().GetComponent<T>() : nullptr;
  }
  Texture2D Capture() { return renderer->Capture(game->GetRuntime()->GetWorld()); }
  // The picture of the frame in which `use` was done.
  Texture2D FrameAfter(const std::function<void()>& use) {
    use();
    Frames(1);
    return Capture();
  }
  void Keep(const Texture2D& img, const char* name) {
    if (const char* dir = std::getenv("ML_DEBUG_RENDER_SHOTS")) img.WritePng(std::filesystem::path(dir) / name);
  }
  // Screen pixels of a UI element (the canvas draws 1:1 into the window).
  Rect ScreenRectOf(std::string_view path) {
    game->GetRuntime()->Ui().Layout();
    Transform* t = SceneObject::FindWithTag("UIManager")->GetTransform().Find(path);
    Vec3 c[4];
    t->GetSceneObject().GetComponent<RectTransform>()->GetWorldCorners(c);
    return Rect::MinMax({c[0].x, c[0].y}, {c[2].x, c[2].y});
  }
  void PickColor(DebugObjectView::ColorSlot slot, Color c) {
    Find<DebugObjectView>()->OnClickColorButton(slot);
    Control<ColorPicker>("ObjectView", "ColorPicker")->SetColor(c);
  }

  StageLog stages;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<GameBoot> game;
};

// One boot for all four (a level under software GL takes a few seconds).
TEST_F(DebugRenderTest, EveryControlChangesTheScreenInTheFrameItIsUsed) {
  {
    SCOPED_TRACE("fog colour");
    const Color magenta{1, 0, 1};
    const Texture2D before = Capture();
    const Texture2D after = FrameAfter([&] { PickColor(DebugObjectView::ColorSlot::Fog, magenta); });
    Keep(after, "fog.png");
    EXPECT_GT(CountShiftedTowards(before, after, magenta), W * H / 100);
  }
  {
    SCOPED_TRACE("sky colours");
    const Color green{0, 1, 0};
    const Texture2D before = Capture();
    const Texture2D after = FrameAfter([&] {
      PickColor(DebugObjectView::ColorSlot::SkyTop, green);
      PickColor(DebugObjectView::ColorSlot::SkyEquator, green);
      PickColor(DebugObjectView::ColorSlot::SkyBottom, green);
    });
    Keep(after, "sky.png");
    EXPECT_GT(CountShiftedTowards(before, after, green), W * H / 100);
  }
  {
    SCOPED_TRACE("a hidden UI element");
    const Rect button = ScreenRectOf("HomeWindow/SafeArea/SettingButton");
    const Texture2D before = Capture();
    const Texture2D after = FrameAfter([&] { Control<Toggle>("UIView", "Settings/Toggle")->SetIsOn(false); });
    Keep(after, "ui.png");
    EXPECT_GT(CountChanged(before, after, button), int(button.width * button.height / 3));
  }
  {
    SCOPED_TRACE("camera distance");
    const Texture2D before = Capture();
    const Texture2D after = FrameAfter([&] { Control<Slider>("CameraView", "FOV/Slider")->SetValue(30); });
    Keep(after, "fov.png");
    EXPECT_GT(CountRunnerOrange(after), 2 * CountRunnerOrange(before)) << "the runner looks twice as big or more";
  }
}

}  // namespace
}  // namespace ml::test
#endif
