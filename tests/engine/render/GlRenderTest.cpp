// Renders small known scenes with the GL backend off-screen and checks the
// pixels that matter. Needs a display (under CI: xvfb-run with Mesa's
// software GL); skips without one.
#include <gtest/gtest.h>

#ifdef MONEYLANE_HAVE_GL
#include "tests/engine/render/GlSceneTest.h"

namespace ml::test {
namespace {

using GlRenderTest = GlSceneTest;

TEST_F(GlRenderTest, SkyFogAndPileShowAtEveryQualityLevel) {
  for (int level = 0; level < QualitySettings::LevelCount(); ++level) {
    SCOPED_TRACE(QualitySettings::Level(level).name);
    QualitySettings::SetQualityLevel(level);
    const Texture2D img = renderer.Capture(engine->GetWorld());
    ASSERT_EQ(img.Width(), W);
    ASSERT_EQ(img.Height(), H);

    // Top row: the sky colour of that pixel's view direction.
    const Vec2 top{W / 2.f, H - 1.f};
    const float dirY = camera->ScreenPointToRay({top.x + 0.5f, top.y + 0.5f}).direction.y;
    EXPECT_TRUE(Near(Pixel(img, top), RenderSettings::SkyColorAt(dirY)));
    EXPECT_NE(Pixel(img, top), Pixel(img, {W / 2.f, H * 0.6f})) << "the sky is a gradient";

    // Just below the horizon, beside the pile: ground far past the fog end.
    EXPECT_TRUE(Near(Pixel(img, {4, H / 2.f - 3}), FOG));

    // The pile's face towards the camera: full sun plus ambient, unfogged.
    const Vec3 centre = camera->WorldToScreenPoint({0, 0.75f, -0.75f});
    EXPECT_TRUE(Near(Pixel(img, {centre.x, centre.y}), Color::Green() * (AMBIENT + Color(0.6f, 0.6f, 0.6f))));

    // Near ground at the bottom: lit by ambient only (the sun grazes it).
    EXPECT_TRUE(Near(Pixel(img, {W / 2.f, 1}), Color::Gray() * AMBIENT));
  }
}

TEST_F(GlRenderTest, FogOffShowsTheGroundAndBlobShadowDarkensUnderThePile) {
  RenderSettings::SetFog(false);
  QualitySettings::SetQualityLevel(2);
  const Texture2D img = renderer.Capture(engine->GetWorld());
  EXPECT_TRUE(Near(Pixel(img, {4, H / 2.f - 3}), Color::Gray() * AMBIENT));

  // Ground just beside the box's base: darker than open ground (blob).
  const Vec3 nearBase = camera->WorldToScreenPoint({1.f, 0.f, 0.f});
  const Vec3 open = camera->WorldToScreenPoint({2.f, 0.f, 0.f});
  EXPECT_LT(Pixel(img, {nearBase.x, nearBase.y}).r, Pixel(img, {open.x, open.y}).r);
  QualitySettings::SetQualityLevel(0);
  const Texture2D low = renderer.Capture(engine->GetWorld());
  EXPECT_TRUE(Near(Pixel(low, {nearBase.x, nearBase.y}), Color::Gray() * AMBIENT)) << "no blobs at Low";
}

TEST_F(GlRenderTest, TransparentFadeBlendsOverWhatIsBehind) {
  auto glass = Material::Create("glass", Color(1, 0, 0, 0.5f));
  glass->SetFloat("_SrcBlend", 5);
  glass->SetFloat("_DstBlend", 10);
  glass->SetFloat("_ZWrite", 0);
  glass->SetRenderQueue(3000);
  auto* pane = SceneObject::Create("pane");
  pane->GetTransform().SetPosition({0, 1, -2});
  pane->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  pane->AddComponent<MeshRenderer>("quad", Material::Create("x"))->SetSharedMaterial(glass);
  const Texture2D img = renderer.Capture(engine->GetWorld());
  const Vec3 c = camera->WorldToScreenPoint({0, 1, -2});
  // Half red (unlit colours are still lit here: Standard) over the green face.
  const Color green = Color::Green() * (AMBIENT + Color(0.6f, 0.6f, 0.6f));
  const Color red = Color::Red() * (AMBIENT + Color(0.6f, 0.6f, 0.6f));
  EXPECT_TRUE(Near(Pixel(img, {c.x, c.y}), Color::Lerp(green, red, 0.5f), 6));
}

// The sky is drawn after the opaque surfaces, where nothing covers it, and
// before what is see-through, which must still blend over it; cut-out
// materials drop what is under their cutoff and keep the rest.
TEST_F(GlRenderTest, SeeThroughAndCutOutSurfacesOverTheSky) {
  auto pane = [](const char* name, float x, const std::shared_ptr<Material>& m) {
    auto* o = SceneObject::Create(name);
    o->GetTransform().SetPosition({x, 2.5f, -2});
    o->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    o->AddComponent<MeshRenderer>("quad", m);
  };
  auto glass = Material::Create("glass", Color(1, 0, 0, 0.5f));
  glass->SetFloat("_SrcBlend", 5);
  glass->SetFloat("_DstBlend", 10);
  glass->SetFloat("_ZWrite", 0);
  glass->SetRenderQueue(3000);
  pane("glass", -1.2f, glass);
  auto cutout = [&](const char* name, float alpha, float x) {
    auto m = Material::Create(name, Color(0, 0, 1, alpha));
    m->EnableKeyword("_ALPHATEST_ON");
    m->SetFloat("_Cutoff", 0.5f);
    pane(name, x, m);
  };
  cutout("kept", 0.8f, 0.f);
  cutout("dropped", 0.3f, 1.2f);
  const Texture2D img = renderer.Capture(engine->GetWorld());

  const Color lit = AMBIENT + Color(0.6f, 0.6f, 0.6f);
  auto skyAt = [&](Vec3 screen) {
    return RenderSettings::SkyColorAt(camera->ScreenPointToRay({screen.x + 0.5f, screen.y + 0.5f}).direction.y);
  };
  const Vec3 g = camera->WorldToScreenPoint({-1.2f, 2.5f, -2});
  EXPECT_TRUE(Near(Pixel(img, {g.x, g.y}), Color::Lerp(skyAt(g), Color::Red() * lit, 0.5f), 6));
  const Vec3 k = camera->WorldToScreenPoint({0, 2.5f, -2});
  EXPECT_TRUE(Near(Pixel(img, {k.x, k.y}), Color::Blue() * lit));
  const Vec3 d = camera->WorldToScreenPoint({1.2f, 2.5f, -2});
  EXPECT_TRUE(Near(Pixel(img, {d.x, d.y}), skyAt(d)));
}

TEST_F(GlRenderTest, CameraRendersIntoItsTextureAndManyObjectsBatch) {
  auto* previewCam = SceneObject::Create("preview");
  previewCam->GetTransform().SetPosition({0, 1, -10});
  auto* preview = previewCam->AddComponent<Camera>();
  preview->SetClearFlags(CameraClearFlags::SolidColor);
  preview->SetBackgroundColor(Color::Red());
  preview->SetFieldOfView(30);
  auto rt = RenderTexture::Create(32, 32);
  preview->SetTargetTexture(rt);

  for (int i = 0; i < 400; ++i) {
    auto* o = SceneObject::Create("coin");
    o->GetTransform().SetPosition({float(i % 20) - 10.f, 0.3f, 10.f + float(i / 20) * 3.f});
    o->AddComponent<MeshRenderer>(i % 2 ? "disc" : "box", Material::Create("c", Color(1, 0.8f, i % 7 / 7.f)))
        ->SetCastsBlobShadow(true);
  }
  QualitySettings::SetQualityLevel(3);
  renderer.Capture(engine->GetWorld());
  const GlFrameStats& s = renderer.LastFrame();
  EXPECT_EQ(s.cameras, 2);
  // Per camera: sky (main only), ground, box, disc, blobs; the main view's
  // boxes and discs each in two runs, before and past where the fog starts.
  EXPECT_LE(s.drawCalls, 1 + 2 * 4 + 2);
  EXPECT_GT(s.instances, 400);

  const Texture2D px = renderer.ReadPixels(*rt);
  ASSERT_EQ(px.Width(), 32);
  EXPECT_TRUE(rt->IsCreated());
  EXPECT_TRUE(Near(px.GetPixel(16, 16), Color::Green() * (AMBIENT + Color(0.6f, 0.6f, 0.6f))));
  EXPECT_TRUE(Near(px.GetPixel(0, 31), Color::Red()));
}

// Boxes of one batch on both sides of where the linear fog starts: the near
// one keeps its lit colour, the far one is fogged, and the batch is drawn in
// one call per side.
TEST_F(GlRenderTest, ABatchIsDrawnApartBeforeAndPastTheFogStart) {
  auto* far = SceneObject::Create("far pile");
  far->GetTransform().SetPosition({6, 3.f, 30});
  far->GetTransform().SetLocalScale({4, 4, 4});
  far->AddComponent<MeshRenderer>("box", Material::Create("pile", Color::Green()));
  QualitySettings::SetQualityLevel(1);
  const Texture2D img = renderer.Capture(engine->GetWorld());
  const Color lit = Color::Green() * (AMBIENT + Color(0.6f, 0.6f, 0.6f));
  const Vec3 nearFace = camera->WorldToScreenPoint({0, 0.75f, -0.75f});
  EXPECT_TRUE(Near(Pixel(img, {nearFace.x, nearFace.y}), lit));
  const Vec3 farFace = camera->WorldToScreenPoint({6, 3.f, 28});
  const float fogged = (Vec3::Distance(camera->GetTransform().Position(), {6, 3.f, 28}) - 15.f) / 30.f;
  EXPECT_TRUE(Near(Pixel(img, {farFace.x, farFace.y}), Color::Lerp(lit, FOG, fogged), 6));
  const int split = renderer.LastFrame().drawCalls;

  far->GetTransform().SetPosition({3, 0.5f, 2});
  far->GetTransform().SetLocalScale({1, 1, 1});
  renderer.Capture(engine->GetWorld());
  EXPECT_EQ(renderer.LastFrame().drawCalls, split - 1) << "both boxes before the fog: one call";
}

TEST_F(GlRenderTest, ScreenshotWritesAPngOfTheFrame) {
  const auto path = std::filesystem::temp_directory_path() / "ml_gl_shot.png";
  std::string error;
  ASSERT_TRUE(renderer.Screenshot(engine->GetWorld(), path, &error)) << error;
  Texture2D back;
  ASSERT_TRUE(Texture2D::Load(path, back, &error)) << error;
  std::filesystem::remove(path);
  EXPECT_EQ(back.Width(), W);
  EXPECT_EQ(back.Height(), H);
  EXPECT_FALSE(renderer.Screenshot(engine->GetWorld(), "/nonexistent-dir/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace ml::test
#else
TEST(GlRenderTest, NeedsTheWindowBackend) { GTEST_SKIP() << "built without SDL2/OpenGL"; }
#endif
