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

TEST(LensFitTest, TheShiftKeepsTheChosenRowInPlace) {
  struct Case {
    const char* name;
    float keptRow, aspect, expected;
  };
  const Case cases[] = {
      {"middle: even", 0.5f, 0.45f, 0.f},
      {"bottom kept", 0.f, 0.45f, 0.1f},
      {"top kept", 1.f, 0.45f, -0.1f},
      {"lower third, 9:20", 0.25f, 0.45f, 0.05f},
      {"9:16 keeps its lens", 0.25f, 9.f / 16.f, 0.f},
      {"wider too", 0.f, 1.f, 0.f},
      {"no screen", 0.f, 0.f, 0.f},
      {"a row off the picture", 1.5f, 0.45f, 0.f},
  };
  for (const Case& c : cases) EXPECT_NEAR(LensFit::VerticalShift(c.keptRow, c.aspect), c.expected, 1e-6f) << c.name;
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

// A runner framed in the lower third stays there on a tall phone: the extra
// view goes above it, three times as much as below.
TEST_F(BrainLensFitTest, TheKeptRowStaysInPlaceOnATallScreen) {
  MakeStill("Play", {0, 0, 0});
  brain->SetKeptRowOnTallScreens(0.25f);
  engine.RunFrames(1);
  const Vec3 runner = camera->ViewportToWorldPoint({0.6f, 0.25f, 8.f});
  const Vec3 top = camera->ViewportToWorldPoint({0.5f, 1.f, 8.f});
  const Vec3 bottom = camera->ViewportToWorldPoint({0.5f, 0.f, 8.f});
  EXPECT_EQ(camera->LensShift().y, 0.f);

  platform.SetScreenSize({1080, 2400});
  engine.RunFrames(1);
  const Vec3 tall = camera->WorldToViewportPoint(runner);
  EXPECT_NEAR(tall.x, 0.6f, 1e-4f);
  EXPECT_NEAR(tall.y, 0.25f, 1e-4f);
  const float above = 1.f - camera->WorldToViewportPoint(top).y, below = camera->WorldToViewportPoint(bottom).y;
  EXPECT_NEAR(above, 3.f * below, 1e-4f);
  EXPECT_NEAR(above + below, 1.f - 1920.f / 2400.f, 1e-4f);

  platform.SetScreenSize({1080, 1920});
  engine.RunFrames(1);
  EXPECT_EQ(camera->LensShift().y, 0.f);
}

}  // namespace
}  // namespace ml
