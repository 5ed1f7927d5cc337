/*
 * Checks how the camera brain moves from one virtual camera to the next: the weight curves alone
 * first, then whole blends run frame by frame. A blend test makes camera A, runs a frame so that
 * it goes live, sets the default blend and then brings in camera B. The first frame after that is
 * the switch frame with weight 0, and each later frame adds 1/60 of a second. The pose is read
 * from the output camera, not from the virtual ones.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/camera/CameraRigFixture.h"

namespace ml {
namespace {

TEST(BlendDefinitionTest, WeightFollowsTheStyleCurve) {
  struct Case {
    BlendStyle style;
    float duration;
    float elapsed;
    float weight;
  };
  // With t as elapsed over duration, EaseInOut is 3t² - 2t³: 0.5 s of 2 s is t = 0.25, which gives
  // 0.1875 - 0.03125 = 0.15625. Times before the start or past the end are held at 0 and 1. A cut
  // or a zero duration has full weight from the first moment, which also avoids dividing by zero.
  const Case cases[] = {
      {BlendStyle::EaseInOut, 2.f, 0.f, 0.f},  {BlendStyle::EaseInOut, 2.f, 0.5f, 0.15625f},
      {BlendStyle::EaseInOut, 2.f, 1.f, 0.5f}, {BlendStyle::EaseInOut, 2.f, 1.5f, 0.84375f},
      {BlendStyle::EaseInOut, 2.f, 2.f, 1.f},  {BlendStyle::EaseInOut, 2.f, 9.f, 1.f},
      {BlendStyle::EaseInOut, 2.f, -1.f, 0.f}, {BlendStyle::Linear, 2.f, 0.5f, 0.25f},
      {BlendStyle::EaseIn, 2.f, 1.f, 0.25f},   {BlendStyle::EaseOut, 2.f, 1.f, 0.75f},
      {BlendStyle::Cut, 2.f, 0.f, 1.f},        {BlendStyle::EaseInOut, 0.f, 0.f, 1.f},
  };
  for (const Case& c : cases) {
    const BlendDefinition def{c.style, c.duration};
    EXPECT_NEAR(def.Weight(c.elapsed), c.weight, 1e-6f)
        << static_cast<int>(c.style) << " at " << c.elapsed << "/" << c.duration;
  }
}

class BrainBlendTest : public CameraRigFixture {};

TEST_F(BrainBlendTest, FirstLiveCameraIsCutTo) {
  // After the name come position, yaw in degrees and field of view, as the checks below confirm.
  VirtualCamera* a = MakeStill("A", {1, 2, 3}, 30.f, 45.f);
  a->Lens().FarClipPlane = 140.f;
  engine.RunFrames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(Output().Position(), {1, 2, 3});
  EXPECT_TRUE(Quat::SameRotation(Output().Rotation(), Quat::Euler(0, 30, 0)));
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 45.f);
  EXPECT_FLOAT_EQ(camera->FarClipPlane(), 140.f);
}

// The rig switches shots by activating the new camera and deactivating the
// old one in the same frame; the brain blends from the old camera's pose.
TEST_F(BrainBlendTest, EaseInOutBlendLerpsPositionSlerpsRotationAndLerpsLens) {
  VirtualCamera* a = MakeStill("A", {0, 0, 0}, 0.f, 40.f);
  // A needs this frame to become live. Without it B would be the first live camera and would be
  // cut to.
  engine.RunFrames(1);
  brain->SetDefaultBlend({BlendStyle::EaseInOut, 1.f});
  VirtualCamera* b = MakeStill("B", {10, 20, 0}, 90.f, 80.f);
  a->GetSceneObject().SetActive(false);

  struct Sample {
    int frames;  // after the frame of the switch
    float weight;
  };
  // Fifteen frames are 0.25 s of a 1 s blend, so t = 0.25 and the eased weight is 0.15625.
  const Sample samples[] = {{0, 0.f}, {15, 0.15625f}, {30, 0.5f}, {45, 0.84375f}};
  engine.RunFrames(1);
  int ran = 0;
  for (const Sample& s : samples) {
    // The frame counts in the table are totals since the switch, so only the difference to the
    // last sample is run.
    engine.RunFrames(s.frames - ran);
    ran = s.frames;
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(brain->BlendWeight(), s.weight, 1e-4f) << s.frames;
    // A stands at the origin with yaw 0, so the blended position and yaw are simply B's times the
    // weight. At weight 0.5 that is (5, 10, 0) and 45 degrees, with a field of view of 60.
    ExpectNear(Output().Position(), Vec3{10, 20, 0} * s.weight, 1e-3f);
    EXPECT_NEAR(camera->FieldOfView(), 40.f + 40.f * s.weight, 1e-3f);
    EXPECT_NEAR(Output().EulerAngles().y, 90.f * s.weight, 0.05f);
  }
  engine.RunFrames(15);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(Output().Position(), {10, 20, 0});
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 80.f);
}

TEST_F(BrainBlendTest, RotationSlerpMidpointTakesTheShortWay) {
  MakeStill("A", {0, 0, 0}, 350.f);
  engine.RunFrames(1);
  brain->SetDefaultBlend({BlendStyle::Linear, 1.f});
  // A stays active here, and making B is enough to switch to it.
  MakeStill("B", {0, 0, 0}, 50.f);
  engine.RunFrames(31);  // switch frame + 0.5 s
  EXPECT_NEAR(brain->BlendWeight(), 0.5f, 1e-4f);
  // Halfway between 350 and 50 through 0 is 20, not 200.
  EXPECT_TRUE(Quat::SameRotation(Output().Rotation(), Quat::Euler(0, 20, 0)));
}

TEST_F(BrainBlendTest, ZeroDurationOrCutStyleSwitchesAtOnce) {
  for (const BlendDefinition def :
       {BlendDefinition{BlendStyle::EaseInOut, 0.f}, BlendDefinition{BlendStyle::Cut, 3.f}}) {
    VirtualCamera* from = MakeStill("from", {0, 0, 0});
    engine.RunFrames(1);
    // Set only after the first camera is live. In the second pass the zero-duration blend of the
    // first is still in force at that point, so the new "from" camera is cut to as well.
    brain->SetDefaultBlend(def);
    VirtualCamera* to = MakeStill("to", {5, 0, 0});
    from->GetSceneObject().SetActive(false);
    engine.RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), to);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(Output().Position(), {5, 0, 0});
    // Takes this camera out of the running before the next pass makes its own pair.
    to->GetSceneObject().SetActive(false);
  }
}

// A switch mid-blend starts from the shot on screen, and the interrupted
// blend keeps running beneath the new one.
TEST_F(BrainBlendTest, SwitchMidBlendContinuesFromTheBlendedShot) {
  VirtualCamera* a = MakeStill("A", {0, 0, 0});
  engine.RunFrames(1);
  brain->SetDefaultBlend({BlendStyle::Linear, 1.f});
  VirtualCamera* b = MakeStill("B", {10, 0, 0});
  a->GetSceneObject().SetActive(false);
  engine.RunFrames(31);  // A→B at 0.5
  ExpectNear(Output().Position(), {5, 0, 0}, 1e-3f);

  VirtualCamera* c = MakeStill("C", {0, 10, 0});
  b->GetSceneObject().SetActive(false);
  engine.RunFrames(1);  // switch frame: no jump
  EXPECT_EQ(brain->ActiveVirtualCamera(), c);
  // A→B has now run 31 of its 60 frames and stands at x = 10 · 31/60, about 5.17. The new blend is
  // at weight 0, so that shot shows unchanged.
  ExpectNear(Output().Position(), {5.f + 10.f / 60.f, 0, 0}, 1e-3f);

  engine.RunFrames(15);  // B→C at 0.25 s; A→B, still running beneath, at 46/60 s
  // The lower blend is at 31 + 15 = 46 frames, x about 7.67. A quarter of the way from there to C
  // gives about (5.75, 2.5, 0).
  ExpectNear(Output().Position(), Vec3::Lerp({10.f * 46.f / 60.f, 0, 0}, {0, 10, 0}, 0.25f), 1e-3f);
  engine.RunFrames(45);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(Output().Position(), {0, 10, 0});
}

TEST_F(BrainBlendTest, OutgoingCameraDestroyedMidBlendHoldsItsLastShot) {
  VirtualCamera* a = MakeStill("A", {0, 0, 0});
  engine.RunFrames(1);
  brain->SetDefaultBlend({BlendStyle::Linear, 1.f});
  MakeStill("B", {10, 0, 0});
  // Lowering the priority hands over to B while A's object stays alive, so that it can be
  // destroyed once the blend is under way.
  a->SetPriority(0);
  engine.RunFrames(1);
  Destroy(&a->GetSceneObject());
  // Thirty frames bring the linear blend to 0.5. The result is (5, 0, 0) only if the origin, A's
  // last position, still serves as the start.
  engine.RunFrames(30);
  ExpectNear(Output().Position(), {5, 0, 0}, 1e-3f);
}

TEST_F(BrainBlendTest, CustomBlendForAPairBeatsWildcardsAndTheDefault) {
  VirtualCamera* player = MakeStill("Player", {});
  VirtualCamera* end = MakeStill("EndGame", {});
  VirtualCamera* victory = MakeStill("Victory", {});
  brain->SetDefaultBlend({BlendStyle::EaseInOut, 2.f});
  // The first two rows both fit EndGame to Victory, and the exact pair wins although it stands
  // second, so list order does not decide that case. A missing "from" camera can match only a "*"
  // there, and a pair that no row fits gets the default.
  brain->CustomBlends() = {
      {"*", "Victory", {BlendStyle::Linear, 3.f}},
      {"EndGame", "Victory", {BlendStyle::EaseIn, 4.f}},
      {"Player", "*", {BlendStyle::Cut, 0.f}},
  };
  struct Case {
    const VirtualCamera* from;
    const VirtualCamera* to;
    BlendStyle style;
    float duration;
  };
  const Case cases[] = {
      {end, victory, BlendStyle::EaseIn, 4.f},
      {player, victory, BlendStyle::Linear, 3.f},  // "to" named beats "from" named
      {player, end, BlendStyle::Cut, 0.f},
      {end, player, BlendStyle::EaseInOut, 2.f},
      {nullptr, victory, BlendStyle::Linear, 3.f},
  };
  for (const Case& c : cases) {
    // The brain is asked directly and no frame is run, so the cameras' poses play no part.
    const BlendDefinition def = brain->BlendFor(c.from, c.to);
    EXPECT_EQ(def.Style, c.style);
    EXPECT_FLOAT_EQ(def.Duration, c.duration);
  }
}

TEST_F(BrainBlendTest, BlendsFreezeWithTheTimeScaleUnlessTheBrainIgnoresIt) {
  VirtualCamera* a = MakeStill("A", {0, 0, 0});
  engine.RunFrames(1);
  brain->SetDefaultBlend({BlendStyle::Linear, 1.f});
  MakeStill("B", {10, 0, 0});
  a->GetSceneObject().SetActive(false);
  engine.RunFrames(1);
  // The scale drops to 0 only after the switch frame, when the blend has already begun.
  Time::SetTimeScale(0.f);
  engine.RunFrames(30);
  EXPECT_NEAR(brain->BlendProgress(), 0.f, 1e-6f);
  brain->SetIgnoreTimeScale(true);
  engine.RunFrames(30);
  // Only the 30 frames since the flag was set count. Had the frozen frames been made up for, the
  // progress would be 1.
  EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-4f);
  // The time scale is global state, so it is put back for the tests that follow.
  Time::SetTimeScale(1.f);
}

}  // namespace
}  // namespace ml
