// The UI drawn by the GL backend: screen canvases over the 3D view at their
// anchored places, text from the glyph atlas, clip rectangles, render
// textures the right way up, and world-space boards hidden by what stands
// in front of them.
#include <gtest/gtest.h>

#ifdef MONEYLANE_HAVE_GL
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/GlSceneTest.h"

namespace ml::test {
namespace {

// The fixture's scene with a UI system and a screen canvas without a
// scaler, so one canvas unit is one pixel of the 120 × 200 capture.
class GlUiRenderTest : public GlSceneTest {
 protected:
  std::unique_ptr<UiSystem> ui;
  SceneObject* canvas = nullptr;

  void SetUp() override {
    GlSceneTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterUiComponents();
    ui = std::make_unique<UiSystem>();
    canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override {
    engine.reset();  // objects go while the UI system still exists
    ui.reset();
    GlSceneTest::TearDown();
  }

  static RectTransform& Element(SceneObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject* o = SceneObject::Create(name, &parent->GetTransform());
    RectTransform& rt = RectTransform::Require(*o);
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
  }
  Texture2D Frame() {
    ui->Update();
    return renderer.Capture(engine->GetWorld());
  }
  static int CountDiffering(const Texture2D& a, const Texture2D& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += a.GetPixel(x, y) != b.GetPixel(x, y);
    return n;
  }
};

TEST_F(GlUiRenderTest, ScreenImagesSitAtTheirAnchorsAndMasksClipThem) {
  const Texture2D before = Frame();
  // 30 × 20 in the top-right corner, 5 px in: x 85..115, y 175..195.
  Element(canvas, "Badge", {1, 1}, {-5, -5}, {30, 20})
      .GetSceneObject()
      .AddComponent<Image>()
      ->SetColor(Color::Magenta());
  // A 40 px bar at the lower left whose mask keeps its left 20 px.
  RectTransform& mask = Element(canvas, "Mask", {0, 0}, {5, 5}, {20, 10});
  mask.GetSceneObject().AddComponent<RectMask2D>();
  Element(&mask.GetSceneObject(), "Bar", {0, 0}, {0, 0}, {40, 10})
      .GetSceneObject()
      .AddComponent<Image>()
      ->SetColor(Color::Cyan());

  const Texture2D img = Frame();
  EXPECT_TRUE(Near(img.GetPixel(100, 185), Color::Magenta()));
  EXPECT_TRUE(Near(img.GetPixel(86, 176), Color::Magenta()));
  EXPECT_EQ(img.GetPixel(82, 185), before.GetPixel(82, 185)) << "left of the badge: the 3D view";
  EXPECT_EQ(img.GetPixel(100, 197), before.GetPixel(100, 197)) << "above the badge";
  EXPECT_TRUE(Near(img.GetPixel(10, 10), Color::Cyan()));
  EXPECT_EQ(img.GetPixel(35, 10), before.GetPixel(35, 10)) << "the bar is clipped by its mask";
  EXPECT_GT(renderer.LastFrame().uiDrawCalls, 0);
}

TEST_F(GlUiRenderTest, LabelGlyphsAndTheirOutlineShow) {
  RectTransform& box = Element(canvas, "Level", {0.5f, 1}, {0, -10}, {110, 50});
  auto* label = box.GetSceneObject().AddComponent<Label>();
  label->SetFontSize(40);
  label->SetColor(Color::Yellow());
  const Texture2D empty = Frame();
  label->SetText("W8");
  const Texture2D plain = Frame();
  // Box: x 5..115, y 140..190.
  EXPECT_GT(CountDiffering(empty, plain, 5, 140, 115, 190), 150) << "glyphs cover part of the box";
  EXPECT_EQ(CountDiffering(empty, plain, 0, 0, W, 135), 0) << "nothing outside the box";
  int yellow = 0;
  for (int y = 140; y < 190; ++y)
    for (int x = 5; x < 115; ++x) yellow += Near(plain.GetPixel(x, y), Color::Yellow(), 8) ? 1 : 0;
  EXPECT_GT(yellow, 40) << "stroke interiors are the label colour";

  label->SetOutlineColor(Color::Blue());
  label->SetOutlineWidth(2);
  const Texture2D outlined = Frame();
  int blue = 0;
  for (int y = 140; y < 190; ++y)
    for (int x = 5; x < 115; ++x) blue += Near(outlined.GetPixel(x, y), Color::Blue(), 8) ? 1 : 0;
  EXPECT_GT(blue, 20) << "the outline rings the glyphs";
}

TEST_F(GlUiRenderTest, RawImageShowsARenderTextureTheRightWayUp) {
  // A preview camera above the scene looking level: its upper half is the
  // red background, its lower half ground and pile.
  auto* previewCam = SceneObject::Create("preview");
  previewCam->GetTransform().SetPosition({0, 3, -10});
  auto* preview = previewCam->AddComponent<Camera>();
  preview->SetClearFlags(CameraClearFlags::SolidColor);
  preview->SetBackgroundColor(Color::Red());
  preview->SetFieldOfView(30);
  auto rt = RenderTexture::Create(32, 32);
  preview->SetTargetTexture(rt);
  Element(canvas, "Preview", {0, 0}, {5, 5}, {40, 40}).GetSceneObject().AddComponent<RawImage>()->SetRenderTexture(rt);

  renderer.Capture(engine->GetWorld());  // the texture exists from the first frame on
  const Texture2D img = Frame();
  EXPECT_TRUE(Near(img.GetPixel(25, 42), Color::Red())) << "top of the picture at the top";
  EXPECT_FALSE(Near(img.GetPixel(25, 8), Color::Red(), 40)) << "ground at the bottom";
}

TEST_F(GlUiRenderTest, WorldCanvasStandsInTheSceneBehindThePile) {
  // A 4 × 1 m red board 2 m behind the pile, facing the camera.
  SceneObject* board = SceneObject::Create("PriceBoard");
  auto* c = board->AddComponent<Canvas>();
  c->SetRenderMode(RenderMode::WorldSpace);
  board->GetTransform().SetPosition({0, 0.75f, 2});
  RectTransform::Require(*board).SetSizeDelta({4, 1});
  SceneObject* fill = SceneObject::Create("Fill", &board->GetTransform());
  RectTransform& frt = RectTransform::Require(*fill);
  frt.SetAnchors({0, 0}, {1, 1});
  frt.SetSizeDelta({0, 0});
  fill->AddComponent<Image>()->SetColor(Color::Red());

  const Texture2D img = Frame();
  const Vec3 side = camera->WorldToScreenPoint({1.5f, 0.75f, 2});
  const Vec3 face = camera->WorldToScreenPoint({0, 0.75f, -0.75f});
  EXPECT_TRUE(Near(img.GetPixel(int(side.x), int(side.y)), Color::Red())) << "board beside the pile";
  EXPECT_TRUE(Near(img.GetPixel(int(face.x), int(face.y)), Color::Green() * (AMBIENT + Color(0.6f, 0.6f, 0.6f))))
      << "the pile in front hides the board";
  EXPECT_EQ(renderer.LastFrame().worldCanvases, 1);
}

}  // namespace
}  // namespace ml::test
#endif
