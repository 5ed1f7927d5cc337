#include <gtest/gtest.h>

#include "engine/camera/Damper.h"
#include "tests/engine/camera/CameraRigFixture.h"

namespace ml {
namespace {

TEST(DamperTest, LeavesOnePercentAfterTheDampingTimeAtAnyFrameRate) {
  // Frame rates: one step, 60 steps, 7 uneven-sized steps.
  for (int steps : {1, 60, 7}) {
    float error = 10.f;
    for (int i = 0; i < steps; ++i) error -= Damper::Damp(error, 0.5f, 0.5f / steps);
    EXPECT_NEAR(error, 0.1f, 1e-4f) << steps << " steps";
  }
  EXPECT_FLOAT_EQ(Damper::Damp(10.f, 0.f, 1.f / 60.f), 10.f);  // no damping: exact
  EXPECT_FLOAT_EQ(Damper::Damp(10.f, 0.5f, 0.f), 0.f);         // no time: no move
}

class FramingTest : public CameraRigFixture {
 protected:
  FramingTest() {
    target = &SceneObject::Create("target")->GetTransform();
    cam = MakeStill("Player", {});
    cam->Body().SetMode(BodyMode::Framing);
    cam->Body().SetCameraDistance(0.f);
    cam->SetFollow(target);
  }
  Transform* target;
  VirtualCamera* cam;
};

TEST_F(FramingTest, DampingLeavesOnePercentOfAMoveAfterTheDampingTime) {
  cam->Body().SetDamping({0.5f, 0.f, 0.25f});
  engine.RunFrames(1);
  target->SetPosition({10, 10, 10});
  engine.RunFrames(15);  // 0.25 s: z settled to 1 %
  EXPECT_NEAR(cam->GetTransform().Position().z, 9.9f, 1e-3f);
  engine.RunFrames(15);  // 0.5 s: x settled to 1 %
  ExpectNear(cam->GetTransform().Position(), {9.9f, 10.f, 10.f - 0.1f * 0.01f}, 1e-3f);
  ExpectNear(Output().Position(), cam->GetTransform().Position());
}

TEST_F(FramingTest, DampingRunsAlongTheCameraAxes) {
  // Yawed 90°: the camera's z is world x, so only z damping slows a move in x.
  cam->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
  cam->Body().SetDamping({0.f, 0.f, 0.5f});
  engine.RunFrames(1);
  target->SetPosition({10, 0, 10});
  engine.RunFrames(30);
  ExpectNear(cam->GetTransform().Position(), {9.9f, 0.f, 10.f}, 1e-3f);
}

TEST_F(FramingTest, OffsetInTheTargetFrameTurnsWithTheTarget) {
  cam->Body().SetDamping({0, 0, 0});
  cam->Body().SetTrackedObjectOffset({0, 2, -5});
  target->SetPositionAndRotation({1, 0, 1}, Quat::Euler(0, 90, 0));
  struct Case {
    OffsetSpace space;
    Vec3 expected;
  };
  for (const Case& c : {Case{OffsetSpace::World, {1, 2, -4}}, Case{OffsetSpace::Target, {-4, 2, 1}}}) {
    cam->Body().SetOffsetFrame(c.space);
    engine.RunFrames(1);
    ExpectNear(cam->GetTransform().Position(), c.expected);
  }
}

TEST_F(FramingTest, CameraDistanceBacksOffAlongTheView) {
  cam->GetTransform().SetRotation(Quat::Euler(30, 0, 0));
  cam->Body().SetCameraDistance(10.f);
  target->SetPosition({0, 0, 50});
  engine.RunFrames(1);
  const Vec3 forward = Quat::Euler(30, 0, 0) * Vec3::Forward();
  ExpectNear(cam->GetTransform().Position(), Vec3{0, 0, 50} - forward * 10.f);
  // The target stays dead centre: straight ahead at the camera distance.
  ExpectNear(camera->WorldToViewportPoint({0, 0, 50}), {0.5f, 0.5f, 10.f}, 1e-3f);
}

// A camera bound to a far-away target (the player spawning) or just made
// live jumps to its framing instead of swooping in under damping.
TEST_F(FramingTest, NewTargetOrGoingLiveSnapsInsteadOfDamping) {
  cam->Body().SetDamping({1, 1, 1});
  engine.RunFrames(1);
  auto* player = &SceneObject::Create("player")->GetTransform();
  player->SetPosition({0, 0, 100});
  cam->SetFollow(player);
  engine.RunFrames(1);
  ExpectNear(cam->GetTransform().Position(), {0, 0, 100});

  brain->SetDefaultBlend({BlendStyle::Cut, 0.f});  // so the camera really stands by
  VirtualCamera* other = MakeStill("Other", {});
  other->SetPriority(20);
  engine.RunFrames(1);
  player->SetPosition({0, 0, 200});  // moves while the camera is on standby
  other->SetEnabled(false);
  engine.RunFrames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), cam);
  ExpectNear(cam->GetTransform().Position(), {0, 0, 200});
}

TEST_F(FramingTest, LookAtAimsAtTheTargetWithYawDamping) {
  cam->Body().SetMode(BodyMode::DoNothing);
  cam->Aim().SetMode(AimMode::LookAt);
  cam->Aim().SetHorizontalDamping(0.5f);
  cam->Aim().SetVerticalDamping(0.f);
  cam->SetFollow(nullptr);
  cam->SetLookAt(target);
  target->SetPosition({0, -10, 10});
  engine.RunFrames(1);
  ExpectNear(cam->GetTransform().Forward(), Vec3{0, -1, 1}.Normalized());

  target->SetPosition({10, -10, 0});  // 90° to the right
  engine.RunFrames(30);
  const Vec3 e = cam->GetTransform().EulerAngles();
  EXPECT_NEAR(e.x, 45.f, 1e-2f);         // pitch follows at once
  EXPECT_NEAR(e.y, 90.f - 0.9f, 1e-2f);  // 1 % of the turn left
  EXPECT_NEAR(e.z, 0.f, 1e-3f);
}

}  // namespace
}  // namespace ml
