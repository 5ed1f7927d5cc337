#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/camera/AutoQualityCamera.h"
#include "tests/game/camera/CameraGameFixture.h"

namespace ml {
namespace {

struct FarClipCase {
  bool creative;
  float distance;
  const char* logLine;
};

class AutoQualityCameraTest : public test::CameraGameFixture, public ::testing::WithParamInterface<FarClipCase> {};

// Every virtual camera below the behaviour, inactive ones included, sees as
// far as the mode allows, and so does the real camera through the brain.
TEST_P(AutoQualityCameraTest, SetsTheFarClipOfEveryVirtualCameraAndSaysSo) {
  const FarClipCase c = GetParam();
  BuildRig(c.creative);
  runtime.RunFrames(1);
  for (const auto* set : {&rig.production, &rig.creative})
    for (VirtualCamera* cam : {set->player, set->endGame, set->victory})
      EXPECT_FLOAT_EQ(cam->Lens().FarClipPlane, c.distance) << cam->GetSceneObject().Name();
  EXPECT_FLOAT_EQ(Camera::Main()->FarClipPlane(), c.distance);
  EXPECT_EQ(LogLinesWith(c.logLine), 1);
  EXPECT_EQ(LogLinesWith("[INFO]"), 1) << "at the logger's information level";
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoQualityCameraTest,
                         ::testing::Values(FarClipCase{false, 140.f, "AutoQuality Helper: camera farclipplane -> 140"},
                                           FarClipCase{true, 170.f, "AutoQuality Helper: camera farclipplane -> 170"}),
                         [](const auto& info) { return info.param.creative ? "Creative" : "Production"; });

}  // namespace
}  // namespace ml
