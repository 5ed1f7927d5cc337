#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/camera/CameraMovableArea.h"
#include "tests/game/camera/CameraGameFixture.h"

namespace ml {
namespace {

class CameraMovableAreaTest : public test::CameraGameFixture {
 protected:
  // Moves the player and lets the cameras settle on it.
  void RunTo(SceneObject& player, Vec3 position) {
    player.GetTransform().SetPosition(position);
    Run(2.f);
  }
};

// Passive (collider off, staying put) until the level starts; then it jumps
// to the player camera and rides with its height and forward progress while
// keeping its own sideways place.
TEST_F(CameraMovableAreaTest, FollowsThePlayerCameraOnlyAfterLevelStart) {
  BuildRig(false);
  CameraMovableArea* area = rig.production.movableArea;
  VirtualCamera* cam = rig.production.player;
  Transform& at = area->GetTransform();
  Collider* collider = area->GetComponent<Collider>();
  SceneObject* player = SpawnPlayer();

  RunTo(*player, {1.f, 0.f, 20.f});
  EXPECT_FALSE(collider->IsEnabled());
  EXPECT_FALSE(area->ShouldFollowVcam());
  EXPECT_EQ(at.Position(), Vec3::Zero()) << "no following before the level starts";

  InGameEvents::Trigger(GameEventType::LevelStart);
  EXPECT_TRUE(collider->IsEnabled());
  EXPECT_TRUE(area->ShouldFollowVcam());
  EXPECT_LT(Vec3::Distance(at.Position(), cam->GetTransform().Position()), 1e-4f);
  const float sideways = at.LocalPosition().x;

  RunTo(*player, {-2.f, 0.5f, 60.f});
  const Vec3 camLocal = cam->GetTransform().LocalPosition();
  EXPECT_FLOAT_EQ(at.LocalPosition().x, sideways) << "keeps its own sideways offset";
  EXPECT_NE(camLocal.x, sideways) << "the camera did move sideways";
  EXPECT_NEAR(at.LocalPosition().y, camLocal.y, 1e-3f);
  EXPECT_NEAR(at.LocalPosition().z, camLocal.z, 1e-1f) << "one frame behind a moving camera at most";
}

}  // namespace
}  // namespace ml
