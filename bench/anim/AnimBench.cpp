/*
 * Times one frame of animator or particle updates at several object counts, calling an
 * AnimationSystem directly. Each benchmark sets up a HeadlessPlatform, an Engine and the installed
 * AnimationSystem, then builds its scene objects, and only the update loop is timed. Updates get a
 * fixed 1/60 s step, so the simulated time does not depend on how fast the machine runs. Item
 * counts are scaled by the objects or particles involved, so rates can be compared between sizes.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Random.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace ml {
namespace {

// Stands in for the game's variant picker so the character controller loads.
struct PickVariant : StateMachineBehaviour {
  int _animCount = 1;
  std::string _paramName;
  void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
    a.SetInteger(_paramName, Random::Range(0, _animCount));
  }
};

// Seven bare objects: Head, ArmL and ArmR hang under Body, while Body and the two legs hang under
// the root.
SceneObject* CapsuleRig() {
  SceneObject* model = SceneObject::Create("Model");
  Transform& root = model->GetTransform();
  Transform& body = SceneObject::Create("Body", &root)->GetTransform();
  for (const char* part : {"Head", "ArmL", "ArmR"}) SceneObject::Create(part, &body);
  for (const char* part : {"LegL", "LegR"}) SceneObject::Create(part, &root);
  return model;
}

// A course's worth of characters: the player plus course characters, all
// running their controllers with cross-fades going on.
void BM_AnimatorsPerFrame(benchmark::State& state) {
  StateMachineBehaviourRegistry::Register<PickVariant>("RandomIntBehaviour");
  HeadlessPlatform platform;
  Engine engine;
  AnimationSystem animation;
  animation.Install(engine);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* a = CapsuleRig()->AddComponent<Animator>();
    a->SetController(i == 0 ? "Character" : "CourseCharacter");
    // Even indices start with their flag on and odd ones with it off, so the animators do not all
    // begin alike.
    a->SetBool(i == 0 ? "Running" : "Walking", i % 2 == 0);
  }
  int frame = 0;
  for (auto _ : state) {
    // Every 30 frames (half a simulated second) Walking flips: frame 30 gives 1 % 2, so false, and
    // frame 60 gives true. The object search is timed along with the update on those frames.
    if (++frame % 30 == 0)
      for (Animator* a : SceneObject::FindObjectsOfType<Animator>()) a->SetBool("Walking", (frame / 30) % 2 == 0);
    animation.UpdateAnimators(1.f / 60);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimatorsPerFrame)->Arg(1)->Arg(30)->Arg(100);

// Steady-state particle simulation: `range` looping systems of ~200 live
// particles each, with gravity, drag, noise and colour/size curves on.
void BM_ParticlesPerFrame(benchmark::State& state) {
  HeadlessPlatform platform;
  Engine engine;
  AnimationSystem animation;
  animation.Install(engine);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    SceneObject* o = SceneObject::Create("Effect");
    // Kept inactive while it is configured, so that activation finds the settings already in
    // place.
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->Main().startLifetime = 2;
    ps->Main().gravityModifier = 0.3f;
    ps->Main().simulationSpace = ParticleSystemSimulationSpace::World;
    // 100 particles a second living 2 s each level off at 200, the figure the item count below
    // relies on.
    ps->Emission().rateOverTime = 100;
    ps->ColorOverLifetime().enabled = true;
    ps->ColorOverLifetime().color.alphaKeys = {{0, 1}, {1, 0}};
    ps->SizeOverLifetime().enabled = true;
    ps->SizeOverLifetime().size.keys = {{0, 1}, {1, 0}};
    ps->LimitVelocityOverLifetime().enabled = true;
    ps->LimitVelocityOverLifetime().drag = 1;
    ps->Noise().enabled = true;
    o->SetActive(true);
    // Runs one full lifetime ahead of timing, so the loop does not measure the population still
    // growing.
    ps->Simulate(2.f, true, true);
    ps->Play();
  }
  for (auto _ : state) animation.UpdateParticles(1.f / 60, 1.f / 60);
  state.SetItemsProcessed(state.iterations() * n * 200);
}
BENCHMARK(BM_ParticlesPerFrame)->Arg(1)->Arg(10)->Arg(40);

// A course as the simulator sees it: `range` effects placed, most waiting
// to be played, one in four a looping glow that plays with emission off.
void BM_CourseEffectsNoBudget(benchmark::State& state) {
  HeadlessPlatform platform;
  Engine engine;
  AnimationSystem animation;
  animation.Install(engine);
  const float budget = ParticleSystem::BudgetMultiplier();
  // The multiplier is static and shared by all systems, so the old value is kept above and put
  // back after the loop; otherwise later benchmarks would run with 0.
  ParticleSystem::SetBudgetMultiplier(0);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    SceneObject* o = SceneObject::Create("Effect");
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    // With 400 effects, indices 0, 4, 8 and so on give 100 looping ones.
    ps->Main().looping = i % 4 == 0;
    ps->Main().playOnAwake = i % 4 == 0;
    ps->Main().duration = 2;
    ps->Emission().rateOverTime = 8;
    o->SetActive(true);
  }
  for (auto _ : state) animation.UpdateParticles(1.f / 60, 1.f / 60);
  ParticleSystem::SetBudgetMultiplier(budget);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CourseEffectsNoBudget)->Arg(400);

}  // namespace
}  // namespace ml

BENCHMARK_MAIN();
