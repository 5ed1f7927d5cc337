#include <gtest/gtest.h>

#include <array>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/ImpulseSource.h"
#include "game/camera/CameraMovableArea.h"
#include "game/camera/CameraRigController.h"
#include "tests/game/camera/CameraGameFixture.h"

namespace ml {
namespace {

using test::ObjectActive;

class CameraRigControllerTest : public test::CameraGameFixture {
 protected:
  // Which of the three shots of `set` are active, in order.
  static std::array<bool, 3> ActiveShots(const CameraRigBuilder::CameraSet& set) {
    return {ObjectActive(set.player), ObjectActive(set.endGame), ObjectActive(set.victory)};
  }
  void ExpectBlendInto(VirtualCamera* cam, float duration) {
    EXPECT_EQ(Live(), cam);
    ASSERT_TRUE(rig.brain->IsBlending());
    EXPECT_EQ(rig.brain->ActiveBlend()->Definition().Style, BlendStyle::EaseInOut);
    EXPECT_FLOAT_EQ(rig.brain->ActiveBlend()->Duration(), duration);
  }
};

// One level's shots: player camera cut in from the start, end-game camera
// blended in at the goal, victory camera blended in 0.6 s after the floor
// is cleared and not before.
TEST_F(CameraRigControllerTest, ShotSequenceOfALevel) {
  BuildRig(false);
  const auto& prod = rig.production;
  auto* controller = rig.controller;
  EXPECT_EQ(controller->PlayerCam(), prod.player);
  EXPECT_EQ(controller->EndGameCam(), prod.endGame);
  EXPECT_EQ(controller->VictoryCam(), prod.victory);
  EXPECT_EQ(controller->GetImpulseSource(), rig.manager->GetComponent<ImpulseSource>());

  runtime.RunFrames(1);
  EXPECT_EQ(ActiveShots(prod), (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(Live(), prod.player);
  EXPECT_FALSE(rig.brain->IsBlending()) << "the level opens on the player camera with a cut";

  runtime.RunFrames(5);
  EXPECT_EQ(ActiveShots(prod), (std::array<bool, 3>{true, false, false})) << "nothing switches by itself";

  test::EventProbe cameraInit;
  SceneObject* player = SpawnPlayer({0.f, 0.f, 5.f});
  EXPECT_EQ(cameraInit.heard, 1);
  EXPECT_EQ(controller->Player(), &player->GetTransform());
  for (VirtualCamera* cam : {prod.player, prod.endGame, prod.victory}) {
    EXPECT_EQ(cam->Follow(), &player->GetTransform()) << cam->GetSceneObject().Name();
    EXPECT_EQ(cam->LookAt(), &player->GetTransform()) << cam->GetSceneObject().Name();
  }

  InGameEvents::Trigger(GameEventType::PlayerReachGoal);
  EXPECT_EQ(ActiveShots(prod), (std::array<bool, 3>{false, true, false}));
  runtime.RunFrames(1);
  ExpectBlendInto(prod.endGame, 1.f);
  Run(1.f);
  EXPECT_FALSE(rig.brain->IsBlending()) << "the goal blend lasts one second";

  InGameEvents::Trigger(GameEventType::AllItemBought);
  Run(0.55f);
  EXPECT_EQ(Live(), prod.endGame) << "the victory shot waits 0.6 s";
  EXPECT_EQ(ActiveShots(prod), (std::array<bool, 3>{false, true, false}));
  Run(0.1f);
  EXPECT_EQ(ActiveShots(prod), (std::array<bool, 3>{false, false, true}));
  ExpectBlendInto(prod.victory, 1.f);
  Run(1.f);
  EXPECT_FALSE(rig.brain->IsBlending());
  EXPECT_EQ(Live(), prod.victory);
}

// Cleared while the goal blend still runs: the victory camera takes over
// with a fresh one-second blend that starts from the shot on screen.
TEST_F(CameraRigControllerTest, VictoryDuringTheGoalBlendStartsAFreshBlend) {
  BuildRig(false);
  SpawnPlayer();
  runtime.RunFrames(1);
  InGameEvents::Trigger(GameEventType::PlayerReachGoal);
  InGameEvents::Trigger(GameEventType::AllItemBought);
  Run(0.65f);
  ExpectBlendInto(rig.production.victory, 1.f);
  EXPECT_LT(rig.brain->ActiveBlend()->Elapsed(), 0.1f);
  EXPECT_NE(rig.brain->ActiveBlend()->FromBlend(), nullptr) << "continues from the unfinished goal blend";
}

// The general setting picks the set: the other set's cameras and movable
// area stay inactive through the whole level, and the public shots are the
// chosen set's.
class CameraSetChoiceTest : public CameraRigControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CameraSetChoiceTest, GeneralSettingChoosesTheCameraSet) {
  const bool creative = GetParam();
  BuildRig(creative);
  const auto& used = creative ? rig.creative : rig.production;
  const auto& unused = creative ? rig.production : rig.creative;
  EXPECT_EQ(rig.controller->PlayerCam(), used.player);
  EXPECT_EQ(rig.controller->EndGameCam(), used.endGame);
  EXPECT_EQ(rig.controller->VictoryCam(), used.victory);
  EXPECT_TRUE(ObjectActive(used.movableArea));
  // Each area rides with its own set's player camera, whichever set is used.
  EXPECT_EQ(rig.production.movableArea->TargetCamera(), rig.production.player);
  EXPECT_EQ(rig.creative.movableArea->TargetCamera(), rig.creative.player);

  SpawnPlayer();
  InGameEvents::Trigger(GameEventType::LevelStart);
  InGameEvents::Trigger(GameEventType::PlayerReachGoal);
  runtime.RunFrames(1);
  EXPECT_EQ(Live(), used.endGame);
  InGameEvents::Trigger(GameEventType::AllItemBought);
  Run(2.f);
  EXPECT_EQ(Live(), used.victory);
  EXPECT_EQ(ActiveShots(unused), (std::array<bool, 3>{false, false, false}));
  EXPECT_FALSE(ObjectActive(unused.movableArea));
  EXPECT_EQ(unused.player->Follow(), nullptr) << "only the set in use is bound to the player";
}

INSTANTIATE_TEST_SUITE_P(Modes, CameraSetChoiceTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Creative" : "Production"; });

TEST_F(CameraRigControllerTest, SetActiveCameraCutsAtZeroAndIgnoresCamerasOutsideTheSet) {
  BuildRig(false);
  SpawnPlayer();
  runtime.RunFrames(1);
  rig.controller->SetActiveCamera(rig.production.victory, 0.f);
  runtime.RunFrames(1);
  EXPECT_EQ(Live(), rig.production.victory);
  EXPECT_FALSE(rig.brain->IsBlending());
  const Vec3 shown = rig.mainCamera->GetTransform().Position();
  EXPECT_LT(Vec3::Distance(shown, rig.production.victory->GetTransform().Position()), 1e-4f);

  // A camera of the other set (or none) would leave no shot at all.
  for (VirtualCamera* foreign : {rig.creative.player, static_cast<VirtualCamera*>(nullptr)}) {
    rig.controller->SetActiveCamera(foreign, 1.f);
    runtime.RunFrames(1);
    EXPECT_EQ(ActiveShots(rig.production), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(Live(), rig.production.victory);
  }
}

// Faults of the scene are named instead of crashing the level.
TEST_F(CameraRigControllerTest, MissingPlayerOrReferencesAreReportedNotFatal) {
  BuildRig(false);
  test::EventProbe cameraInit;
  InGameEvents::Trigger(GameEventType::PlayerSpawned);
  EXPECT_EQ(cameraInit.heard, 0) << "no target, so the cameras are not ready";
  EXPECT_EQ(rig.production.player->Follow(), nullptr);
  EXPECT_EQ(LogLinesWith("no object tagged \"Player\""), 1);

  auto* bare = SceneObject::Create("CameraManager")->AddComponent<CameraRigController>();
  EXPECT_EQ(LogLinesWith("_endGameCamCreative is not set"), 1);
  EXPECT_EQ(bare->PlayerCam(), nullptr);
  SpawnPlayer();
  InGameEvents::Trigger(GameEventType::PlayerReachGoal);
  InGameEvents::Trigger(GameEventType::AllItemBought);
  Run(1.f);
  EXPECT_EQ(Live(), rig.production.victory) << "the wired rig still plays its shots";
}

// Reloading the scene before the delayed victory switch fires drops it.
TEST_F(CameraRigControllerTest, DestroyedRigDropsThePendingVictorySwitch) {
  BuildRig(false);
  SpawnPlayer();
  runtime.RunFrames(1);
  InGameEvents::Trigger(GameEventType::AllItemBought);
  runtime.GetWorld().Destroy(rig.manager);
  Run(1.f);
  EXPECT_EQ(rig.brain->ActiveVirtualCamera(), nullptr);
  EXPECT_EQ(InGameEvents::ListenerCount<GameEventType>(), 0u);
}

}  // namespace
}  // namespace ml
