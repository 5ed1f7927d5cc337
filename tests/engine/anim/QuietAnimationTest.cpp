#include <gtest/gtest.h>

#include <algorithm>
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

// An emitting glow rests too, neither stepped nor drawn. Woken after a long
// rest it shows what it would have shown had it kept running: about as many
// particles, of every age up to a lifetime, at the same playback time; after
// a short one the particles it had have aged.
TEST_F(QuietAnimation, EmittingLoopRestsAndWakesAsIfItHadKeptRunning) {
  ParticleSystem* quiet = Glow();
  ParticleSystem* twin = Glow();
  for (ParticleSystem* p : {quiet, twin}) p->Main().startLifetime = MinMaxFloat::Between(1.2f, 1.8f);
  engine.RunFrames(150);
  quiet->SetQuiet(true);
  ASSERT_TRUE(quiet->IsResting());
  engine.RunFrames(300);
  EXPECT_EQ(animation.ParticleSystemsSteppedLastFrame(), 1u);
  quiet->SetQuiet(false);
  EXPECT_NEAR(quiet->PlaybackTime(), twin->PlaybackTime(), 1e-3f);
  EXPECT_NEAR(quiet->ParticleCount(), twin->ParticleCount(), 3);
  float youngest = 10, oldest = 0;
  for (const Particle& p : quiet->Particles()) {
    youngest = std::min(youngest, p.age);
    oldest = std::max(oldest, p.age);
  }
  EXPECT_LT(youngest, 0.2f);
  EXPECT_GT(oldest, 1.f);

  quiet->SetQuiet(true);
  float newest = 10;
  for (const Particle& p : quiet->Particles()) newest = std::min(newest, p.age);
  engine.RunFrames(30);
  quiet->SetQuiet(false);
  const auto& after = quiet->Particles();
  EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](const Particle& p) {
    return std::fabs(p.age - (newest + 0.5f)) < 0.03f;
  })) << "a short rest keeps its particles, half a second older";
  engine.RunFrames(1);
  EXPECT_EQ(animation.ParticleSystemsSteppedLastFrame(), 2u);
}

// Systems that end by themselves keep running when quiet (their stop action
// must come on time); a control call ends a rest.
TEST_F(QuietAnimation, OnlyLoopsRestAndControlCallsWakeThem) {
  ParticleSystem* once = Glow();
  once->Main().looping = false;
  once->Play();
  once->SetQuiet(true);
  EXPECT_FALSE(once->IsResting());

  ParticleSystem* resting = Glow();
  resting->SetQuiet(true);
  ASSERT_TRUE(resting->IsResting());
  resting->Stop();
  EXPECT_FALSE(resting->IsResting());
  EXPECT_FALSE(resting->IsEmitting());
}

// Woken in the middle of a cycle, a loop does not fire the bursts it has
// passed, and fires the next cycle's on time.
TEST_F(QuietAnimation, WokenLoopFiresNoBurstItHasPassed) {
  ParticleSystem* p = Glow(1.f);
  p->Emission().rateOverTime = 0;
  ParticleBurst burst;
  burst.time = 0.2f;
  burst.count = 5;
  p->Emission().bursts = {burst};
  p->Main().startLifetime = 0.1f;
  engine.RunFrames(1);
  p->SetQuiet(true);
  engine.RunFrames(630);  // woken half a second into a cycle
  p->SetQuiet(false);
  engine.RunFrames(1);
  EXPECT_EQ(p->ParticleCount(), 0);
  int most = 0;
  for (int i = 0; i < 60; ++i) {
    engine.RunFrames(1);
    most = std::max(most, p->ParticleCount());
  }
  EXPECT_EQ(most, 5);
}

// A quiet animator rests: neither updated nor posing its bones. Whatever
// reads or sets its state first plays the time it owes: a trigger set while
// it rests plays out as it would have, and the first pose after waking is
// the one it would have shown. One with state callbacks keeps running.
TEST_F(QuietAnimation, QuietAnimatorRestsAndCatchesUpWhenTouched) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddParameter("Wave", AnimatorParameterType::Trigger);
  auto& layer = controller->AddLayer();
  AnimatorState& idle = layer.AddState("Idle", RotationClip("Idle", "Arm", {0, 0, 0}, {0, 0, 30}, 2.f));
  AnimatorTransition toWave;
  toWave.destination = "Wave";
  toWave.conditions = {{"Wave"}};
  toWave.duration = 0.2f;
  idle.transitions = {toWave};
  AnimatorState& wave = layer.AddState("Wave", RotationClip("Wave", "Arm", {0, 0, 0}, {0, 0, 90}, 1.f, false));
  AnimatorTransition back;
  back.destination = "Idle";
  back.hasExitTime = true;
  back.duration = 0.2f;
  wave.transitions = {back};
  ASSERT_TRUE(controller->Prepare().empty());
  Animator* quiet = MakeAnimated(controller);
  Animator* twin = MakeAnimated(controller);
  engine.RunFrames(6);
  Transform* arm = quiet->BoundBone("Arm");
  ASSERT_NE(arm, nullptr);
  quiet->SetQuiet(true);
  ASSERT_TRUE(quiet->IsResting());
  const Quat parked = arm->LocalRotation();
  engine.RunFrames(50);
  EXPECT_EQ(arm->LocalRotation(), parked);
  EXPECT_EQ(animation.AnimatorsUpdatedLastFrame(), 1u);
  EXPECT_NEAR(quiet->GetCurrentAnimatorStateInfo(0).normalizedTime, twin->GetCurrentAnimatorStateInfo(0).normalizedTime,
              1e-4f);
  EXPECT_TRUE(quiet->IsResting()) << "a read leaves it resting";

  for (Animator* a : {quiet, twin}) a->SetTrigger("Wave");
  engine.RunFrames(40);
  const AnimatorStateInfo mid = quiet->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(mid.IsName("Wave"));
  EXPECT_NEAR(mid.normalizedTime, twin->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.02f);
  engine.RunFrames(80);
  EXPECT_TRUE(quiet->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "back after the wave's exit time";

  quiet->SetQuiet(false);
  engine.RunFrames(1);
  const Quat a = arm->LocalRotation(), b = twin->BoundBone("Arm")->LocalRotation();
  EXPECT_NEAR(std::fabs(Quat::Dot(a, b)), 1.f, 1e-4f);

  auto withCallback = std::make_shared<AnimatorController>(*controller);
  withCallback->layers[0].states[0].behaviours.push_back([] { return std::make_unique<StateMachineBehaviour>(); });
  ASSERT_TRUE(withCallback->Prepare().empty());
  Animator* busy = MakeAnimated(withCallback);
  engine.RunFrames(1);
  busy->SetQuiet(true);
  EXPECT_FALSE(busy->IsResting());
}

}  // namespace
}  // namespace ml::test
