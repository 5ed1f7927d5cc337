/*
 * Checks the impulse envelope and distance falloff as plain functions, then the whole path of a
 * shake: a source generates an impulse, a listener on the virtual camera hears it by channel, and
 * the brain's output moves. The shake is measured as the difference between the output and the
 * virtual camera's own transform, which stays unshaken. Frames are stepped by hand, so times turn
 * into frame counts at 60 per second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "tests/engine/camera/CameraRigFixture.h"

namespace ml {
namespace {

TEST(ImpulseDefinitionTest, EnvelopeRisesHoldsAndDecaysToZero) {
  ImpulseDefinition def;
  def.SetEnvelope(0.1f, 0.2f, 0.4f);
  EXPECT_FLOAT_EQ(def.Duration(), 0.7f);
  // With 0.1 s of rise, 0.2 s of hold and 0.4 s of decay, 0.5 s lies 0.2 s into the decay, so half
  // is left. Times before the start and past the end give zero.
  const std::pair<float, float> cases[] = {{-1.f, 0.f}, {0.f, 0.f},   {0.05f, 0.5f}, {0.1f, 1.f},
                                           {0.3f, 1.f}, {0.5f, 0.5f}, {0.7f, 0.f},   {2.f, 0.f}};
  for (auto [t, e] : cases) EXPECT_NEAR(def.Envelope(t), e, 1e-5f) << t;
}

TEST(ImpulseDefinitionTest, StrengthFadesBeyondTheImpactRadius) {
  ImpulseDefinition def;
  EXPECT_FLOAT_EQ(def.Dissipation(1e6f), 1.f);  // no dissipation distance: heard everywhere
  def.SetDissipation(5.f, 10.f);
  // The fade starts at the radius of 5 and takes 10 more units: at 10 it is halfway, at 15 it is
  // silent.
  const std::pair<float, float> cases[] = {{0.f, 1.f}, {5.f, 1.f}, {10.f, 0.5f}, {15.f, 0.f}, {100.f, 0.f}};
  for (auto [d, s] : cases) EXPECT_NEAR(def.Dissipation(d), s, 1e-5f) << d;
}

class ImpulseTest : public CameraRigFixture {
 protected:
  ImpulseTest() {
    cam = MakeStill("Player", {0, 5, -10});
    listener = cam->GetSceneObject().AddComponent<ImpulseListener>();
    source = SceneObject::Create("Shaker")->AddComponent<ImpulseSource>();
    // No rise, so a shake is at full strength from its start; it lasts 0.4 s, which is 24 frames.
    source->Definition().SetEnvelope(0.f, 0.1f, 0.3f);
    // Lets the brain take up the still shot before a test generates an impulse.
    engine.RunFrames(1);
  }

  // Output offsets from the unshaken shot, one per frame, for `frames`.
  std::vector<ShakeOffset> Record(int frames) {
    std::vector<ShakeOffset> out;
    for (int i = 0; i < frames; ++i) {
      engine.RunFrames(1);
      // The turn is taken relative to the virtual camera's rotation, so an unshaken output gives
      // the identity whatever way the camera faces.
      const Vec3 turn = (Quat::Inverse(cam->GetTransform().Rotation()) * Output().Rotation()).EulerAngles();
      out.push_back({Output().Position() - cam->GetTransform().Position(), turn});
    }
    return out;
  }

  static bool Shaken(const ShakeOffset& s) {
    return s.position.SqrMagnitude() > 1e-8f || Quat::Angle(Quat::Euler(s.rotation), Quat::Identity()) > 1e-3f;
  }

  VirtualCamera* cam;
  ImpulseListener* listener;
  ImpulseSource* source;
};

TEST_F(ImpulseTest, ShakeMovesTheOutputThenDecaysToNothing) {
  ASSERT_TRUE(source->GenerateImpulse(2.f));
  const std::vector<ShakeOffset> shake = Record(30);  // 0.5 s; the impulse lasts 0.4 s
  int shakenFrames = 0;
  for (int i = 0; i < 24; ++i) shakenFrames += Shaken(shake[i]);
  // Up to four of the 24 frames may fall below the threshold in Shaken, for example where the
  // offset is close to zero.
  EXPECT_GE(shakenFrames, 20);
  for (int i = 24; i < 30; ++i) EXPECT_FALSE(Shaken(shake[i])) << i;
  // The finished impulse is dropped without a call to ClearImpulses.
  EXPECT_EQ(source->ActiveImpulseCount(), 0u);
  // The shake never reaches the virtual camera itself.
  ExpectNear(cam->GetTransform().Position(), {0, 5, -10});
}

TEST_F(ImpulseTest, OnlySwitchedOnSourcesOnAHeardChannelShake) {
  struct Case {
    const char* what;
    bool sourceEnabled;
    int sourceChannel;
    int listenerMask;
    bool shakes;
  };
  // A source is heard when its channel shares a bit with the mask: 2 & 1 is 0, so silent, while 6
  // & 4 is 4, so heard.
  const Case cases[] = {
      {"heard", true, 1, ImpulseListener::ALL_CHANNELS, true},
      {"source off", false, 1, ImpulseListener::ALL_CHANNELS, false},
      {"other channel", true, 2, 1, false},
      {"shared bit", true, 6, 4, true},
  };
  for (const Case& c : cases) {
    source->SetEnabled(c.sourceEnabled);
    source->SetChannel(c.sourceChannel);
    listener->SetChannelMask(c.listenerMask);
    EXPECT_EQ(source->GenerateImpulse(), c.sourceEnabled) << c.what;
    EXPECT_EQ(Shaken(Record(3).back()), c.shakes) << c.what;
    // Three frames use up only 0.05 s of the 0.4 s shake; left running, it could leak into the
    // next case.
    source->ClearImpulses();
  }
}

TEST_F(ImpulseTest, SwitchingTheSourceOffEndsItsShake) {
  source->GenerateImpulse();
  ASSERT_TRUE(Shaken(Record(2).back()));
  source->SetEnabled(false);
  // Only 0.05 s have passed by now, so the envelope alone would not have ended the shake.
  EXPECT_FALSE(Shaken(Record(1).back()));
}

// Two runs from a fresh engine give the very same shake, frame for frame.
TEST(ImpulseRepeatTest, SameImpulseShakesTheSameWay) {
  auto run = [] {
    HeadlessPlatform platform;
    Engine engine;
    CameraSystem::Install(engine);
    auto* real = SceneObject::Create("Main Camera")->AddComponent<CameraBrain>();
    auto* cam = SceneObject::Create("Player")->AddComponent<VirtualCamera>();
    cam->Body().SetMode(BodyMode::DoNothing);
    cam->GetSceneObject().AddComponent<ImpulseListener>();
    auto* source = SceneObject::Create("Shaker")->AddComponent<ImpulseSource>();
    engine.RunFrames(5);
    source->GenerateImpulse(Vec3{0.5f, -1.f, 0.f});
    std::vector<float> trace;
    for (int i = 0; i < 40; ++i) {
      engine.RunFrames(1);
      const CameraState& s = real->Output();
      for (float v : {s.position.x, s.position.y, s.position.z, s.rotation.x, s.rotation.y, s.rotation.z})
        trace.push_back(v);
    }
    return trace;
  };
  const std::vector<float> first = run();
  // Six floats are stored per frame, so index 6 is the x position one frame after index 0. Without
  // this check, two motionless runs would compare equal and pass.
  EXPECT_NE(first[0], first[6]) << "the impulse did not shake the output";
  EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace ml
