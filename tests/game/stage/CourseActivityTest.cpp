#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/stage/CourseActivity.h"
#include "game/stage/FixedScale.h"
#include "game/stage/LookToMainCamera.h"
#include "game/stage/StageChip.h"
#include "game/stage/StageLightBeam.h"

namespace ml {
namespace {

// Two course pieces, one at the camera and one far past its far clip, each
// with a swaying beam and a glow; the camera then moves to the far one.
class CourseActivityTest : public ::testing::Test {
 protected:
  CourseActivityTest() {
    ParticleSystem::SetBudgetMultiplier(0);  // as headless: glows only keep time
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    camera->SetFarClipPlane(60.f);
    near = MakePiece(10.f);
    far = MakePiece(300.f);
    activity = SceneObject::Create("Stage")->AddComponent<CourseActivity>();
  }
  ~CourseActivityTest() override { ParticleSystem::SetBudgetMultiplier(1); }

  struct Piece {
    Transform* beam;
    ParticleSystem* glow;
  };
  Piece MakePiece(float z) {
    SceneObject* root = SceneObject::Create("Chip");
    root->GetTransform().SetPosition({0, 0, z});
    root->AddComponent<StageChip>();
    SceneObject* beam = SceneObject::Create("Pivot", &root->GetTransform());
    beam->AddComponent<StageLightBeam>();
    SceneObject* glow = SceneObject::Create("Glow", &root->GetTransform());
    glow->SetActive(false);
    auto* ps = glow->AddComponent<ParticleSystem>();
    ps->Main().looping = true;
    ps->Main().playOnAwake = true;
    glow->SetActive(true);
    return {&beam->GetTransform(), ps};
  }

  Runtime runtime;
  Camera* camera = nullptr;
  Piece near{}, far{};
  CourseActivity* activity = nullptr;
};

TEST_F(CourseActivityTest, OnlyWhatTheCameraReachesMovesAndTheRestCatchesUp) {
  runtime.RunFrames(2);
  activity->Index();
  EXPECT_EQ(activity->ListedCount(), 4u);
  runtime.RunFrames(30);
  EXPECT_EQ(activity->QuietCount(), 2u);
  EXPECT_TRUE(far.glow->IsResting());
  EXPECT_FALSE(near.glow->IsResting());
  const Quat farParked = far.beam->LocalRotation();
  const Quat nearBefore = near.beam->LocalRotation();
  runtime.RunFrames(30);
  EXPECT_EQ(far.beam->LocalRotation(), farParked) << "a quiet beam writes nothing mid-swing";
  EXPECT_NE(near.beam->LocalRotation(), nearBefore);

  camera->GetTransform().SetPosition({0, 5, 280});
  runtime.RunFrames(1);
  EXPECT_NE(far.beam->LocalRotation(), farParked) << "woken, it shows where its swing is";
  EXPECT_FALSE(far.glow->IsResting());
  EXPECT_NEAR(far.glow->PlaybackTime(), near.glow->PlaybackTime(), 1e-3f);
  EXPECT_TRUE(near.glow->IsResting()) << "left behind the camera";
}

// A listed thing that has left its place (a pile carried off) is struck
// off the list and never made quiet.
TEST_F(CourseActivityTest, ThingThatMovedAwayKeepsRunning) {
  runtime.RunFrames(2);
  activity->Index();
  far.glow->GetTransform().SetPosition({0, 0, 5});
  runtime.RunFrames(2);
  EXPECT_FALSE(far.glow->IsResting());
  EXPECT_EQ(activity->QuietCount(), 1u);
}

// A billboard's turn to the camera and its kept size only change its look:
// far away they are off, and in range again the board faces the camera.
TEST_F(CourseActivityTest, FarBillboardRestsAndFacesTheCameraOnceInRange) {
  SceneObject* chip = SceneObject::Create("Chip");
  chip->GetTransform().SetPosition({0, 0, 200});
  chip->AddComponent<StageChip>();
  SceneObject* board = SceneObject::Create("Board", &chip->GetTransform());
  auto* turn = board->AddComponent<LookToMainCamera>();
  auto* size = board->AddComponent<FixedScale>();
  runtime.RunFrames(2);
  activity->Index();
  runtime.RunFrames(2);
  EXPECT_FALSE(turn->IsEnabled());
  EXPECT_FALSE(size->IsEnabled());

  camera->GetTransform().SetPosition({0, 5, 170});
  camera->GetTransform().SetRotation(Quat::Euler(20, 10, 0));
  runtime.RunFrames(2);
  EXPECT_TRUE(turn->IsEnabled());
  EXPECT_TRUE(size->IsEnabled());
  EXPECT_EQ(board->GetTransform().Rotation(), camera->GetTransform().Rotation());
}

}  // namespace
}  // namespace ml
