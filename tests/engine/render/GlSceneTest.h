/*
 * Builds one lit, fogged scene with known colours and gives tests the means to compare captured
 * pixels with computed ones. SetUp goes from window to renderer to engine to scene objects, each
 * step relying on the ones before it. Tests then capture the engine's world, pick a pixel with the
 * camera's projection and Pixel, and judge it with Near. Render and quality settings are shared by
 * the whole process, so TearDown restores them.
 */
#pragma once
// The small known scene the GL pixel tests render off-screen. Needs a
// display or SDL's off-screen driver; the fixture skips without GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/engine/platform/sdl/HiddenWindow.h"

namespace ml::test {

inline constexpr int W = 120, H = 200;
inline const Color FOG{0.9f, 0.5f, 0.2f};
inline const Color SKY_TOP{0.1f, 0.2f, 0.8f}, SKY_HORIZON{0.7f, 0.85f, 1.f}, SKY_BOTTOM{0.3f, 0.3f, 0.3f};
// Ambient 0.4 plus the sun's 0.6 makes 1, so a face turned fully to the sun shows its plain
// material colour when unfogged.
inline const Color AMBIENT{0.4f, 0.4f, 0.4f};

// Passes when the largest gap in red, green or blue is within the tolerance: by default 5 passes
// and 6 fails. Alpha is not compared.
inline ::testing::AssertionResult Near(Color32 got, Color want, int tolerance = 5) {
  const Color32 w = want.ToColor32();
  const int d = std::max({std::abs(got.r - w.r), std::abs(got.g - w.g), std::abs(got.b - w.b)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
                                       << int(w.r) << "," << int(w.g) << "," << int(w.b) << ")";
}

// A horizontal camera 1 m above a 200 m grey ground, a sun shining along
// +Z (so faces towards the camera get full light), fog from 15 to 45 m,
// and a green box resting on the ground 6 m ahead.
class GlSceneTest : public ::testing::Test {
 protected:
  // Declared before the renderer and therefore destroyed after it, so the window outlives the
  // renderer.
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<Engine> engine;
  GlRenderer renderer;
  // Not owned: it belongs to the scene and must not be used once the engine is reset.
  Camera* camera = nullptr;

  void SetUp() override {
    platform = OpenHiddenWindow(W, H, "ml_gl_test");
    if (!platform->IsOpen()) GTEST_SKIP() << "no display or GL: " << platform->Error();
    std::string error;
    ASSERT_TRUE(renderer.Init(&SdlPlatform::GetProcAddress, &error)) << error;
    renderer.SetDrawableSize(W, H);
    engine = std::make_unique<Engine>();
    // Starts from the defaults, so that only the values set below differ from them.
    RenderSettings::Reset();
    RenderSettings::SetFogColor(FOG);
    RenderSettings::SetFogStartDistance(15);
    RenderSettings::SetFogEndDistance(45);
    RenderSettings::SetSkyGradient(SKY_TOP, SKY_HORIZON, SKY_BOTTOM);
    RenderSettings::SetAmbientLight(AMBIENT);

    auto* sun = SceneObject::Create("sun")->AddComponent<Light>();
    sun->SetColor(Color::White());
    sun->SetIntensity(0.6f);

    auto* cam = SceneObject::Create("camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 1, -6});
    camera = cam->AddComponent<Camera>();
    camera->SetFarClipPlane(300);

    auto* ground = SceneObject::Create("ground");
    // The 200 m plane runs from z = -5 to 195. Its far edge is about 201 m from the camera, well
    // inside the 300 m clip distance.
    ground->GetTransform().SetPosition({0, 0, 95});
    ground->GetTransform().SetLocalScale({20, 1, 20});
    ground->AddComponent<MeshRenderer>("plane", Material::Create("ground", Color::Gray()));

    auto* pile = SceneObject::Create("pile");
    // Half the 1.5 m height puts the base at y = 0; the face towards the camera lies at z = -0.75.
    pile->GetTransform().SetPosition({0, 0.75f, 0});
    pile->GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
    pile->AddComponent<MeshRenderer>("box", Material::Create("pile", Color::Green()))->SetCastsBlobShadow(true);
  }
  // Runs after a skipped or failed SetUp too, when the engine may still be null.
  void TearDown() override {
    engine.reset();
    RenderSettings::Reset();
    QualitySettings::Reset();
  }

  // Cuts the coordinates down to whole pixels. Rows count from the bottom, so y = H - 1 is the top
  // row.
  Color32 Pixel(const Texture2D& img, Vec2 screen) const {
    return img.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
};

}  // namespace ml::test
