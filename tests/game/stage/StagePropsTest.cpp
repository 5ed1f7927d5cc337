/*
 * Runs small stage props frame by frame in a headless runtime and checks the transforms they
 * produce: a swaying light beam, a bobbing arrow, a prop that holds its world scale and a board
 * that copies the main camera's rotation. Each test sets up the transform, adds the behaviour and
 * then steps frames, comparing angles, positions or scales with fixed limits. Signed makes the
 * Euler angles comparable around zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/loop/Random.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/stage/FixedScale.h"
#include "game/stage/LookToMainCamera.h"
#include "game/stage/OnboardingArrow.h"
#include "game/stage/StageLightBeam.h"

namespace ml {
namespace {

// Degrees folded into (-180, 180].
float Signed(float degrees) {
  // fmod keeps the sign of its input, so the result lies between -360 and 360 and one correction
  // is enough: 350 becomes -10, -190 becomes 170, and -180 becomes 180.
  float d = std::fmod(degrees, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

class StagePropsTest : public ::testing::Test {
 protected:
  Runtime runtime_;
};

// On its own and under a prop turned about the vertical (whose sway is
// tweened in the parent's frame), the beam shows the same motion.
TEST_F(StagePropsTest, LightBeamSwaysWithinTwentyDegreesOfItsRestPitchAndRollAndNeverYaws) {
  for (const bool underProp : {false, true}) {
    Random::InitState(3);
    SceneObject* beam = SceneObject::Create("Beam");
    if (underProp) {
      SceneObject* prop = SceneObject::Create("Prop");
      prop->GetTransform().SetPosition({1, 0, 40});
      prop->GetTransform().SetEulerAngles({0, 180, 0});
      beam->GetTransform().SetParent(&prop->GetTransform(), false);
    }
    // Set after parenting, so the world rotation is the same in both passes, and before the
    // component is added, so the rest pose is in place whenever the beam first reads it. The
    // limits below follow from it: pitch 30 ± 20 gives 10 to 50, roll 0 ± 20 gives -20 to 20.
    beam->GetTransform().SetEulerAngles({30, 90, 0});
    beam->AddComponent<StageLightBeam>();
    // Both start beyond the allowed range on the opposite side, so the first sample replaces them.
    float lowX = 90, highX = -90;
    for (int frame = 0; frame < 60 * 30; ++frame) {  // ten swings
      runtime_.RunFrames(1);
      const Vec3 e = beam->GetTransform().EulerAngles();
      const float x = Signed(e.x), z = Signed(e.z);
      // ASSERT ends the test at the first bad frame instead of repeating the failure for up to
      // 1800 frames.
      ASSERT_GE(x, 10.f - 1e-2f) << "frame " << frame << (underProp ? " under a prop" : "");
      ASSERT_LE(x, 50.f + 1e-2f) << "frame " << frame << (underProp ? " under a prop" : "");
      ASSERT_GE(z, -20.f - 1e-2f) << "frame " << frame << (underProp ? " under a prop" : "");
      ASSERT_LE(z, 20.f + 1e-2f) << "frame " << frame << (underProp ? " under a prop" : "");
      ASSERT_NEAR(Signed(e.y), 90.f, 1e-2f) << "frame " << frame << (underProp ? " under a prop" : "");
      lowX = std::min(lowX, x);
      highX = std::max(highX, x);
    }
    // A motionless beam would pass all the limits above, so the sway must also cover more than 10
    // of the 40 degrees available.
    EXPECT_GT(highX - lowX, 10.f) << "the beam keeps swinging from target to target";
  }
}

TEST_F(StagePropsTest, ArrowBobsHalfAMetreUpAndBackEvery0_7Seconds) {
  SceneObject* arrow = SceneObject::Create("Arrow");
  arrow->GetTransform().SetPosition({2, 1, 3});
  arrow->AddComponent<OnboardingArrow>();
  float low = 10, high = -10;
  for (int frame = 1; frame <= 42 * 4; ++frame) {  // 0.7 s = 42 frames
    runtime_.RunFrames(1);
    const float y = arrow->GetTransform().Position().y;
    low = std::min(low, y);
    high = std::max(high, y);
    if (frame % 42 == 0) {
      // Odd multiples of 42 frames are the top and even ones the bottom: 42 and 126 expect 1.5, 84
      // and 168 expect 1.
      EXPECT_NEAR(y, (frame / 42) % 2 ? 1.5f : 1.f, 0.02f) << "after " << frame << " frames";
    }
  }
  EXPECT_GE(low, 1.f - 1e-4f);
  EXPECT_LE(high, 1.5f + 1e-4f);
  EXPECT_FLOAT_EQ(arrow->GetTransform().Position().x, 2.f);
}

TEST_F(StagePropsTest, FixedScaleUndoesAParentsScaleOnTheNextFrame) {
  SceneObject* parent = SceneObject::Create("Parent");
  SceneObject* prop = SceneObject::Create("Prop", &parent->GetTransform());
  prop->GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
  auto* fixed = prop->AddComponent<FixedScale>();
  // This frame has to run while the parent is still at scale 1, so that 1.5 is recorded as the
  // scale to hold.
  runtime_.RunFrames(1);
  EXPECT_FLOAT_EQ(fixed->defaultScale.x, 1.5f);

  parent->GetTransform().SetLocalScale({2, 2, 4});
  runtime_.RunFrames(1);
  const Vec3 local = prop->GetTransform().LocalScale(), world = prop->GetTransform().LossyScale();
  // The local scale is the held scale divided by the parent's: 1.5 / 2 = 0.75 on x and 1.5 / 4 =
  // 0.375 on z.
  EXPECT_FLOAT_EQ(local.x, 0.75f);
  EXPECT_FLOAT_EQ(local.z, 0.375f);
  EXPECT_FLOAT_EQ(world.x, 1.5f);
  EXPECT_FLOAT_EQ(world.z, 1.5f);

  // A parent flattened to 0 on one axis: that axis waits, the others hold.
  parent->GetTransform().SetLocalScale({0, 3, 4});
  runtime_.RunFrames(1);
  // World x is 0 under this parent whatever the local value, so only the absence of NaN is
  // checked; y still holds, with 1.5 / 3 = 0.5 locally. The next frame shows that x recovers once
  // the parent has a size again.
  EXPECT_FALSE(std::isnan(prop->GetTransform().LocalScale().x));
  EXPECT_FLOAT_EQ(prop->GetTransform().LossyScale().y, 1.5f);
  parent->GetTransform().SetLocalScale({1, 1, 1});
  runtime_.RunFrames(1);
  EXPECT_FLOAT_EQ(prop->GetTransform().LossyScale().x, 1.5f);
}

// Turns its object a little every frame, as a camera rig would.
class Turner : public Behaviour {
 public:
  void Update() override { GetTransform().Rotate({0, 7, 0}, Space::World); }
};

TEST_F(StagePropsTest, BillboardTakesTheMainCameraRotationInTheSameFrame) {
  SceneObject* cam = SceneObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->GetTransform().SetEulerAngles({30, 0, 0});
  SceneObject* board = SceneObject::Create("Board");
  board->AddComponent<LookToMainCamera>();
  cam->AddComponent<Turner>();  // updates after the board's creation
  for (int i = 0; i < 5; ++i) {
    runtime_.RunFrames(1);
    const Quat c = cam->GetTransform().Rotation(), b = board->GetTransform().Rotation();
    // The absolute value is needed because q and -q are the same rotation. A board one frame
    // behind would be 7 degrees off, giving cos(3.5°), about 0.998, which the tolerance rejects.
    EXPECT_NEAR(std::abs(Quat::Dot(c, b)), 1.f, 1e-5f) << "frame " << i;
  }
}

TEST_F(StagePropsTest, BillboardMadeBeforeTheCameraFindsItLater) {
  SceneObject* board = SceneObject::Create("Board");
  board->AddComponent<LookToMainCamera>();
  // A frame without any camera must pass, and the search must be repeated afterwards. A board that
  // gave up here would stay unturned and score about 0.92 below instead of 1.
  runtime_.RunFrames(1);
  SceneObject* cam = SceneObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->GetTransform().SetEulerAngles({10, 45, 0});
  runtime_.RunFrames(1);
  EXPECT_NEAR(std::abs(Quat::Dot(cam->GetTransform().Rotation(), board->GetTransform().Rotation())), 1.f, 1e-5f);
}

}  // namespace
}  // namespace ml
