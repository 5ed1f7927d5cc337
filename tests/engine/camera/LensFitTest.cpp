#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/LensFit.h"
#include "engine/math/Mathf.h"
#include "tests/engine/camera/CameraRigFixture.h"

namespace ml {
namespace {

float HorizontalTanHalf(float verticalFov, float aspect) {
  return std::tan(verticalFov * 0.5f * Mathf::DEG2RAD) * aspect;
}

TEST(LensFitTest, NarrowScreensKeepTheFramedWidthOthersKeepTheLens) {
  struct Case {
    const char* name;
    float aspect;
    float expected;
  };
  const Case cases[] = {
      {"9:16", 9.f / 16.f, 60.f},       {"9:20", 1080.f / 2400.f, 71.635f}, {"9:21", 9.f / 21.f, 74.308f},
      {"3:4", 3.f / 4.f, 60.f},         {"16:9", 16.f / 9.f, 60.f},         {"no screen", 0.f, 60.f},
      {"unknown", std::nanf(""), 60.f},
  };
  for (const Case& c : cases) {
    const float fov = LensFit::VerticalFieldOfView(60.f, c.aspect);
    EXPECT_NEAR(fov, c.expected, 1e-3f) << c.name;
    if (c.aspect > 0.f && c.aspect < LensFit::FRAMED_ASPECT) {
      EXPECT_NEAR(HorizontalTanHalf(fov, c.aspect), HorizontalTanHalf(60.f, LensFit::FRAMED_ASPECT), 1e-5f) << c.name;
    }
  }
}

class BrainLensFitTest : public CameraRigFixture {};

// What the player sees: a point at the side of the course stays at the same
// place across the screen on a taller phone, while the shot keeps its lens.
TEST_F(BrainLensFitTest, TallScreenShowsTheSameWidthOfTheShot) {
  VirtualCamera* cam = MakeStill("Play", {0, 0, 0});
  const Vec3 side{3.5f, 1.f, 10.f};
  engine.RunFrames(1);
  const Vec3 framed = camera->WorldToViewportPoint(side);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.f);

  platform.SetScreenSize({1080, 2400});
  engine.RunFrames(1);
  const Vec3 tall = camera->WorldToViewportPoint(side);
  EXPECT_NEAR(tall.x, framed.x, 1e-4f);
  EXPECT_LT(std::abs(tall.y - 0.5f), std::abs(framed.y - 0.5f));  // more is seen above and below
  EXPECT_NEAR(camera->FieldOfView(), 71.635f, 1e-3f);
  EXPECT_FLOAT_EQ(brain->Output().lens.FieldOfView, 60.f);

  // A lens edit (the debug camera view) still zooms, fitted the same way.
  cam->Lens().FieldOfView = 40.f;
  engine.RunFrames(1);
  EXPECT_NEAR(camera->FieldOfView(), LensFit::VerticalFieldOfView(40.f, 0.45f), 1e-4f);
  EXPECT_GT(camera->FieldOfView(), 40.f);

  platform.SetScreenSize({1080, 1920});
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.f);
}

}  // namespace
}  // namespace ml
