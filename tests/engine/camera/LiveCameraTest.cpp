/*
 * Checks which virtual camera the brain picks as cameras are enabled, prioritized, deactivated and
 * reparented. Changes are made between frames, and the choice is read after the engine has run a
 * frame, through the brain, the camera's own IsLive and the activation event.
 */
#include <gtest/gtest.h>

#include "tests/engine/camera/CameraRigFixture.h"

namespace ml {
namespace {

class LiveCameraTest : public CameraRigFixture {};

TEST_F(LiveCameraTest, HighestPriorityActiveCameraIsLiveAndTheLatestActivatedWinsTies) {
  VirtualCamera* a = MakeStill("A", {});
  VirtualCamera* b = MakeStill("B", {});
  VirtualCamera* c = MakeStill("C", {});
  b->SetPriority(20);
  // Each step changes the scene, then names the camera that must be live.
  struct Step {
    const char* what;
    std::function<void()> change;
    VirtualCamera* live;
  };
  // The steps build on each other, so their order matters: b stays off from the second step until
  // it is enabled again, and a keeps its priority of 11 to the end.
  const Step steps[] = {
      {"highest priority", [] {}, b},
      {"a disabled camera never is", [&] { b->SetEnabled(false); }, c},
      {"tie: activated last",
       [&] {
         a->GetSceneObject().SetActive(false);
         a->GetSceneObject().SetActive(true);
       },
       a},
      {"tie: prioritized", [&] { c->Prioritize(); }, c},
      {"priority raised", [&] { a->SetPriority(11); }, a},
      {"re-enabled higher", [&] { b->SetEnabled(true); }, b},
      {"inactive parent",
       [&] {
         // b is still enabled at priority 20, but as a child of the inactive c it drops out, which
         // leaves a.
         b->GetTransform().SetParent(&c->GetTransform());
         c->GetSceneObject().SetActive(false);
       },
       a},
  };
  for (const Step& s : steps) {
    s.change();
    engine.RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), s.live) << s.what;
    EXPECT_TRUE(s.live->IsLive()) << s.what;
  }
}

TEST_F(LiveCameraTest, WithNoCameraLeftTheRealCameraKeepsTheLastShot) {
  VirtualCamera* a = MakeStill("A", {3, 4, 5});
  engine.RunFrames(1);
  a->GetSceneObject().SetActive(false);
  engine.RunFrames(2);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  EXPECT_FALSE(a->IsLive());
  ExpectNear(Output().Position(), {3, 4, 5});
}

TEST_F(LiveCameraTest, ActivationEventNamesIncomingAndOutgoingCameras) {
  std::vector<std::pair<VirtualCamera*, VirtualCamera*>> seen;
  brain->cameraActivated.AddListener([&](VirtualCamera* in, VirtualCamera* out) { seen.emplace_back(in, out); });
  VirtualCamera* a = MakeStill("A", {});
  engine.RunFrames(1);
  // B has the same priority as A and wins as the later one, which raises the second event.
  VirtualCamera* b = MakeStill("B", {});
  engine.RunFrames(1);
  const std::vector<std::pair<VirtualCamera*, VirtualCamera*>> want{{a, nullptr}, {b, a}};
  EXPECT_EQ(seen, want);
}

}  // namespace
}  // namespace ml
