#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "tests/engine/anim/AnimFixture.h"

namespace ml::test {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

class QuietAnimation : public AnimTest {
 protected:
  void TearDown() override { ParticleSystem::SetBudgetMultiplier(1); }

  // A looping glow like the course's: constant rate, no bursts.
  ParticleSystem* Glow(float duration = 1.5f) {
    SceneObject* o = SceneObject::Create("Glow");
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->Main().looping = true;
    ps->Main().duration = duration;
    ps->Main().playOnAwake = true;
    ps->Emission().rateOverTime = 8;
    o->SetActive(true);
    return ps;
  }
};

// With nothing to emit (the headless budget) a quiet glow is not stepped and
// wakes at the playback time it would have reached.
TEST_F(QuietAnimation, GlowWithNothingToEmitRestsAndWakesOnTime) {
  ParticleSystem::SetBudgetMultiplier(0);
  ParticleSystem* quiet = Glow();
  ParticleSystem* twin = Glow();
  engine.RunFrames(10);
  quiet->SetQuiet(true);
  EXPECT_TRUE(quiet->IsResting());
  engine.RunFrames(130);
  EXPECT_EQ(animation.ParticleSystemsSteppedLastFrame(), 1u);

  quiet->SetQuiet(false);
  EXPECT_NEAR(quiet->PlaybackTime(), twin->PlaybackTime(), 1e-4f);
  engine.RunFrames(3);
  EXPECT_NEAR(quiet->PlaybackTime(), twin->PlaybackTime(), 1e-4f);
  EXPECT_EQ(animation.ParticleSystemsSteppedLastFrame(), 2u);
}

// A system whose steps would emit or draw keeps running when quiet; a
// control call ends a rest.
TEST_F(QuietAnimation, OnlyTimeKeepingSystemsRest) {
  ParticleSystem* emitting = Glow();
  engine.RunFrames(30);
  emitting->SetQuiet(true);
  EXPECT_FALSE(emitting->IsResting()) << "it emits with the budget on";

  ParticleSystem::SetBudgetMultiplier(0);
  ParticleSystem* bursting = Glow();
  bursting->Emission().bursts.push_back({});
  bursting->SetQuiet(true);
  EXPECT_FALSE(bursting->IsResting());

  ParticleSystem* resting = Glow();
  resting->SetQuiet(true);
  ASSERT_TRUE(resting->IsResting());
  resting->Stop();
  EXPECT_FALSE(resting->IsResting());
  EXPECT_TRUE(resting->IsStopped());
}

// A quiet animator keeps its states and their times but leaves the bones:
// the first pose after waking is the one it would have shown.
TEST_F(QuietAnimation, QuietAnimatorKeepsTimeAndSkipsThePose) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddLayer().AddState("Wave", RotationClip("Wave", "Arm", {0, 0, 0}, {0, 0, 90}, 2.f));
  ASSERT_TRUE(controller->Prepare().empty());
  Animator* quiet = MakeAnimated(controller);
  Animator* twin = MakeAnimated(controller);
  engine.RunFrames(6);
  Transform* arm = quiet->BoundBone("Arm");
  ASSERT_NE(arm, nullptr);
  quiet->SetQuiet(true);
  const Quat parked = arm->LocalRotation();
  engine.RunFrames(50);
  EXPECT_EQ(arm->LocalRotation(), parked);
  EXPECT_EQ(animation.AnimatorsUpdatedLastFrame(), 1u);
  EXPECT_FLOAT_EQ(quiet->GetCurrentAnimatorStateInfo(0).normalizedTime,
                  twin->GetCurrentAnimatorStateInfo(0).normalizedTime);

  quiet->SetQuiet(false);
  engine.RunFrames(1);
  EXPECT_EQ(arm->LocalRotation(), twin->BoundBone("Arm")->LocalRotation());
}

}  // namespace
}  // namespace ml::test
