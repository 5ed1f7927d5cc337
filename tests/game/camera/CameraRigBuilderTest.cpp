/*
 * Checks the camera rig from two sides: the framing of the player shot in the rig built by code,
 * and the wiring of a rig loaded from a prefab. Both use the shared fixture, which supplies the
 * runtime, temporary assets and a general setting that selects the production or creative cameras.
 * The setting must be in place before the rig is created, because the controller picks its set on
 * waking. Frames are then run so that the brain moves the real camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/render/Camera.h"
#include "game/camera/AutoQualityCamera.h"
#include "game/camera/CameraGameComponents.h"
#include "game/camera/CameraMovableArea.h"
#include "game/camera/CameraRigBuilder.h"
#include "game/camera/CameraRigController.h"
#include "tests/game/camera/CameraGameFixture.h"

namespace ml {
namespace {

using CameraRigBuilderTest = test::CameraGameFixture;

// The running shot: behind and above the character, looking down 26°, with
// the 60° field of view the real camera takes over; the runner stands in the
// lower third of the picture, the road ahead above it.
TEST_F(CameraRigBuilderTest, PlayerShotLooksDownOnTheRunnerFromBehind) {
  BuildRig(false);
  SceneObject* player = SpawnPlayer({1.f, 0.f, 30.f});
  runtime.RunFrames(2);
  const Transform& cam = rig.mainCamera->GetTransform();
  // Points from the camera to the runner. The road runs along +z, so a positive z means the camera
  // is behind.
  const Vec3 toPlayer = player->GetTransform().Position() - cam.Position();
  EXPECT_GT(cam.Position().y, 5.f) << "above";
  EXPECT_GT(toPlayer.z, 4.f) << "behind";
  // Viewport y runs from 0 at the bottom of the picture to 1 at the top, so feet above 0.05 and
  // head below 0.42 keep the whole runner in the lower part.
  const Vec3 feet = rig.mainCamera->GetComponent<Camera>()->WorldToViewportPoint(player->GetTransform().Position());
  const Vec3 head = rig.mainCamera->GetComponent<Camera>()->WorldToViewportPoint(player->GetTransform().Position() +
                                                                                 Vec3{0, 1.8f, 0});
  EXPECT_GT(feet.y, 0.05f) << "the feet in the picture";
  EXPECT_LT(head.y, 0.42f) << "the whole runner in the lower part";
  // Forward has unit length, so its y is minus the sine of the downward pitch: at 26° it is about
  // -0.438, and asin(0.438) gives back 26°.
  EXPECT_NEAR(std::asin(-cam.Forward().y) * 180.f / 3.14159265f, 26.f, 0.5f) << "pitched down";
  EXPECT_NEAR(cam.Position().x, 1.f, 1e-3f) << "centred on the runner once settled";
  EXPECT_FLOAT_EQ(rig.mainCamera->GetComponent<Camera>()->FieldOfView(), 60.f);
}

// The rig as content names it: a prefab whose references are resolved
// before the controller wakes, so the set choice and the cut to the player
// camera work the same as for the built rig.
TEST_F(CameraRigBuilderTest, RigLoadsFromContentByFieldNames) {
  // The component types named in the JSON must be registered before the prefab is loaded.
  RegisterCameraGameComponents();
  // References are paths that start below the root, so "Rig" does not appear in them. The
  // controller fields ending in Prod point at P, E, V and A, those ending in Creative at PC, EC,
  // VC and AC.
  test::WriteText(assets.Root() / "prefabs" / "CameraRig.json", R"({
    "name": "Rig",
    "children": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraBrain"}]},
      {"name": "CameraManager", "tag": "CameraManager",
       "components": [
         {"type": "CameraRigController", "_brain": "@Main Camera",
          "_playerCamProd": "@CameraManager/Cams/P", "_endGameCamProd": "@CameraManager/Cams/E",
          "_victoryCamProd": "@CameraManager/Cams/V", "_playerCamMovableAreaProd": "@CameraManager/Cams/A",
          "_playerCamCreative": "@CameraManager/Cams/PC", "_endGameCamCreative": "@CameraManager/Cams/EC",
          "_victoryCamCreative": "@CameraManager/Cams/VC",
          "_playerCamMovableAreaCreative": "@CameraManager/Cams/AC"},
         {"type": "ImpulseSource"}],
       "children": [{"name": "Cams", "components": [{"type": "AutoQualityCamera"}], "children": [
         {"name": "P", "components": [{"type": "VirtualCamera"}]},
         {"name": "E", "components": [{"type": "VirtualCamera"}]},
         {"name": "V", "components": [{"type": "VirtualCamera"}]},
         {"name": "A", "components": [{"type": "BoxCollider", "isTrigger": true},
                                      {"type": "CameraMovableArea", "_collider": "@CameraManager/Cams/A"}]},
         {"name": "PC", "components": [{"type": "VirtualCamera"}]},
         {"name": "EC", "components": [{"type": "VirtualCamera"}]},
         {"name": "VC", "components": [{"type": "VirtualCamera"}]},
         {"name": "AC", "components": [{"type": "CameraMovableArea"}]}]}]}
    ]
  })");
  assets.Config("GeneralSetting", R"({"_isCreative": true})");
  Assets& content = assets.Open();
  SceneObject* root = Instantiate(content.FindPrefab("CameraRig"));
  // Later lines dereference root and the controller, so a failed load has to end the test here.
  ASSERT_TRUE(root);
  ASSERT_TRUE(content.Issues().Empty()) << content.Issues().ToString();
  auto* controller = root->GetComponentInChildren<CameraRigController>();
  ASSERT_TRUE(controller);
  Transform* cams = root->GetTransform().Find("CameraManager/Cams");
  // Find's result is dereferenced unchecked, so the name must be one of the children of "Cams" in
  // the JSON.
  auto camAt = [&](const char* name) { return cams->Find(name)->GetSceneObject().GetComponent<VirtualCamera>(); };

  // No frame has run yet, so the set was already chosen while the prefab was being instantiated.
  EXPECT_EQ(controller->PlayerCam(), camAt("PC"));
  EXPECT_EQ(controller->EndGameCam(), camAt("EC"));
  // P is off because its whole set is unused; EC belongs to the chosen set but is not the opening
  // shot.
  EXPECT_FALSE(camAt("P")->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(camAt("EC")->GetSceneObject().ActiveSelf());
  EXPECT_NE(controller->GetImpulseSource(), nullptr);
  auto* prodArea = cams->Find("A")->GetSceneObject().GetComponent<CameraMovableArea>();
  // The JSON for A names only a collider, so its camera has to come from code, and it is set even
  // for the unused set.
  EXPECT_EQ(prodArea->TargetCamera(), camAt("P"));
  runtime.RunFrames(1);
  EXPECT_EQ(root->GetComponentInChildren<CameraBrain>()->ActiveVirtualCamera(), camAt("PC"));
  // P is inactive but lies below the AutoQualityCamera on "Cams", so it still receives the far
  // clip of the creative mode.
  EXPECT_FLOAT_EQ(camAt("P")->Lens().FarClipPlane, AutoQualityCamera::CREATIVE_FAR_CLIP);
}

}  // namespace
}  // namespace ml
