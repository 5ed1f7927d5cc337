/*
 * Tests a particle engine by running it in whole frames of 1/60 s and checking counts, playback
 * times, positions and draw data against values worked out by hand. Most tests build a quiet
 * system through one shared helper, switch on only the feature under test, play it and step the
 * engine. The budget multiplier is static state shared by every system, so it is put back after
 * each test. A separate test samples emitter shapes directly with no engine, and the last fixture
 * loads effects from JSON and checks how they play.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/anim/ParticleShape.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/loop/Random.h"
#include "engine/reflect/ComponentRegistry.h"
#include "tests/engine/anim/AnimFixture.h"

namespace ml::test {
namespace {

class ParticleTest : public AnimTest {
 protected:
  // The multiplier is static and outlives the test, so a test that ends on 0 or 0.25 would
  // otherwise starve the ones after it.
  void TearDown() override { ParticleSystem::SetBudgetMultiplier(1); }

  // A long-lived, still particle system that only emits what a test asks for.
  ParticleSystem* MakeSystem(const std::function<void(ParticleSystem&)>& configure = {}, Transform* parent = nullptr) {
    // The object stays inactive from here until every setting is in place. Activating it earlier
    // would let it wake with half its configuration.
    SceneObject* o = SceneObject::Create("Effect", parent);
    o->SetActive(false);  // configure before play-on-awake
    auto* ps = o->AddComponent<ParticleSystem>();
    // At 100 s no particle dies within a test that keeps this default, so the live count equals
    // the total emitted so far.
    ps->Main().startLifetime = 100;
    ps->Main().startSpeed = 0;
    ps->Main().looping = false;
    ps->Main().duration = 5;
    ps->Main().playOnAwake = false;
    // With no steady rate, particles come only from the bursts, rate or Emit calls that a test
    // adds itself.
    ps->Emission().rateOverTime = 0;
    // Runs after the defaults so a test can override any of them, and before activation so the
    // system wakes with the final values.
    if (configure) configure(*ps);
    o->SetActive(true);
    return ps;
  }

  static ParticleBurst Burst(float time, MinMaxFloat count, int cycles = 1, float interval = 0.01f) {
    ParticleBurst b;
    b.time = time;
    b.count = count;
    b.cycles = cycles;
    b.repeatInterval = interval;
    return b;
  }

  // Rounds to the nearest frame instead of truncating: 0.05f has no exact binary form, and a
  // product just under 3 would otherwise lose a frame.
  static int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60)); }
};

TEST_F(ParticleTest, BurstsEmitExactCountsAtTheirTimes) {
  struct Case {
    const char* name;
    std::vector<ParticleBurst> bursts;
    bool looping;
    float duration;
    std::vector<std::pair<float, int>> checks;  // seconds -> count
  };
  // The check times sit between bursts, so a frame of rounding can't change the result. In
  // "cycles", 4 particles fire at 0, 0.1 and 0.2 s, giving 4 by 0.05 s, 8 by 0.15 s and 12 from
  // then on. In "each loop", the burst at 0 repeats every 1 s, giving 7, 14 and 21.
  const std::vector<Case> cases = {
      {"one burst", {Burst(0, 30)}, false, 1, {{1.f / 60, 30}, {0.5f, 30}}},
      {"two times", {Burst(0, 10), Burst(0.5f, 5)}, false, 1, {{0.4f, 10}, {0.6f, 15}}},
      {"cycles", {Burst(0, 4, 3, 0.1f)}, false, 1, {{0.05f, 4}, {0.15f, 8}, {0.35f, 12}, {0.9f, 12}}},
      {"each loop", {Burst(0, 7)}, true, 1, {{0.5f, 7}, {1.5f, 14}, {2.5f, 21}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* ps = MakeSystem([&](ParticleSystem& p) {
      p.Emission().bursts = c.bursts;
      p.Main().looping = c.looping;
      p.Main().duration = c.duration;
    });
    ps->Play();
    int frames = 0;
    for (auto [seconds, count] : c.checks) {
      // Check times count from Play, so only the frames since the previous check are run. This
      // needs the checks of a case to be in ascending order.
      engine.RunFrames(Frames(seconds) - frames);
      frames = Frames(seconds);
      EXPECT_EQ(ps->ParticleCount(), count) << "at " << seconds << " s";
    }
    DestroyImmediate(&ps->GetSceneObject());
  }
}

TEST_F(ParticleTest, ParticlesExpireAndAFinishedSystemStopsAndRunsItsStopAction) {
  int stops = 0;
  ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
    p.Emission().bursts = {Burst(0, 10)};
    p.Main().startLifetime = 0.5f;
    p.Main().duration = 0.1f;
    p.Main().stopAction = ParticleSystemStopAction::Destroy;
  });
  // The stop action destroys the object, after which ps must not be touched. This reference turns
  // false on destruction and can still be asked.
  Ref<SceneObject> object(&ps->GetSceneObject());
  ps->stopped.AddListener([&] { ++stops; });
  ps->Play();
  // At 0.4 s the 0.1 s emission is over but the particles, born at 0 with a 0.5 s life, are still
  // there. The next 0.2 s carries them past their end.
  engine.RunFrames(Frames(0.4f));
  EXPECT_EQ(ps->ParticleCount(), 10);
  EXPECT_TRUE(ps->IsPlaying()) << "a finished emission still plays while particles live";
  EXPECT_FALSE(ps->IsEmitting());
  engine.RunFrames(Frames(0.2f));
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(object) << "stop action Destroy removed the effect";
}

TEST_F(ParticleTest, StopLetsParticlesDieOutOrClearsThem) {
  for (auto behavior : {ParticleSystemStopBehavior::StopEmitting, ParticleSystemStopBehavior::StopEmittingAndClear}) {
    const bool clear = behavior == ParticleSystemStopBehavior::StopEmittingAndClear;
    SCOPED_TRACE(clear ? "clear" : "emitting only");
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
      p.Main().looping = true;
      p.Main().startLifetime = 1;
      p.Emission().rateOverTime = 30;
    });
    ps->Play();
    engine.RunFrames(30);
    const int live = ps->ParticleCount();
    // Half a second at 30 per second gives about 15 particles, none older than their 1 s life. The
    // looser bound only ensures that there is something to clear or to let die.
    ASSERT_GT(live, 10);
    ps->Stop(true, behavior);
    EXPECT_FALSE(ps->IsPlaying());
    // Asked before another frame runs, so clearing has to take effect within Stop itself.
    EXPECT_EQ(ps->IsAlive(), !clear);
    engine.RunFrames(1);
    EXPECT_EQ(ps->ParticleCount(), clear ? 0 : live) << "no new particles after Stop";
    // Longer than the 1 s lifetime, so even a particle born just before Stop has expired.
    engine.RunFrames(Frames(1.1f));
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->IsStopped());
    DestroyImmediate(&ps->GetSceneObject());
  }
}

TEST_F(ParticleTest, RateEmitsPerSecondOverLoopsAndFollowsTheBudget) {
  for (float budget : {1.f, 0.5f}) {
    SCOPED_TRACE(budget);
    ParticleSystem::SetBudgetMultiplier(budget);
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
      p.Main().looping = true;
      // The 2 s run crosses loop ends at 0.7 and 1.4 s, so fractions of a particle lost or doubled
      // at a wrap would add up in the total.
      p.Main().duration = 0.7f;
      p.Emission().rateOverTime = 10;
    });
    ps->Play();
    engine.RunFrames(Frames(2));
    // Expects 20 particles at full budget and 10 at half, with one particle of slack for where the
    // last emission falls.
    EXPECT_NEAR(ps->ParticleCount(), 20 * budget, 1);
    DestroyImmediate(&ps->GetSceneObject());
  }
}

TEST_F(ParticleTest, ParticleCapAndQualityBudgetLimitBursts) {
  struct Case {
    float budget;
    int expected;
  };
  // The budget scales the cap as well as the burst: at 0.25 a burst of 100 would still leave 25
  // particles if the cap stayed at 40, but 40 * 0.25 allows just 10.
  for (const Case& c : {Case{1, 40}, Case{0.25f, 10}, Case{0, 0}}) {
    SCOPED_TRACE(c.budget);
    ParticleSystem::SetBudgetMultiplier(c.budget);
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
      p.Main().maxParticles = 40;
      p.Emission().bursts = {Burst(0, 100)};
    });
    ps->Play();
    engine.RunFrames(2);
    EXPECT_EQ(ps->ParticleCount(), c.expected);
    DestroyImmediate(&ps->GetSceneObject());
  }
}

TEST_F(ParticleTest, ChildSystemsFollowTheirParentsPlayStopAndClear) {
  auto burst = [](ParticleSystem& p) { p.Emission().bursts = {Burst(0, 5)}; };
  ParticleSystem* root = MakeSystem(burst);
  ParticleSystem* child = MakeSystem(burst, &root->GetTransform());
  ParticleSystem* off = MakeSystem(burst, &root->GetTransform());
  // Has to follow MakeSystem, which activates the object as its last step.
  off->GetSceneObject().SetActive(false);

  // False leaves the children out. The plain Play further down then starts the child even though
  // the root is already playing.
  root->Play(false);
  engine.RunFrames(1);
  EXPECT_TRUE(root->IsPlaying());
  EXPECT_FALSE(child->IsPlaying());

  root->Play();
  engine.RunFrames(1);
  EXPECT_TRUE(child->IsPlaying());
  EXPECT_EQ(child->ParticleCount(), 5);
  EXPECT_FALSE(off->IsPlaying()) << "inactive children stay out";

  root->Pause();
  EXPECT_TRUE(child->IsPaused());
  // The root is paused at this point, so this also covers stopping and clearing straight from a
  // pause.
  root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(child->ParticleCount(), 0);
  EXPECT_FALSE(root->IsAlive());
}

TEST_F(ParticleTest, PauseFreezesAndSimulateFastForwards) {
  ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
    p.Emission().bursts = {Burst(0, 3), Burst(1, 4)};
    // Particles need a speed here: still ones would keep their position whether paused or not, and
    // the comparisons would prove nothing.
    p.Main().startSpeed = 2;
  });
  ps->Play();
  engine.RunFrames(10);
  ps->Pause();
  // Index 0 remains the same particle throughout, since none expires and the next burst is not due
  // until 1 s.
  const Vec3 at = ps->Particles()[0].position;
  const float time = ps->PlaybackTime();
  engine.RunFrames(10);
  EXPECT_EQ(ps->Particles()[0].position, at);
  EXPECT_FLOAT_EQ(ps->PlaybackTime(), time);
  ps->Play();
  engine.RunFrames(1);
  EXPECT_NE(ps->Particles()[0].position, at);

  // Simulate starts over from zero instead of adding to the 11 frames already played: the time
  // reads 1.5 s, and the count is 3 + 4 from one pass over both bursts. It leaves the system
  // paused.
  ps->Simulate(1.5f);
  EXPECT_EQ(ps->ParticleCount(), 7);
  EXPECT_TRUE(ps->IsPaused());
  EXPECT_NEAR(ps->PlaybackTime(), 1.5f, 1e-3f);
}

TEST_F(ParticleTest, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
  for (auto space : {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
    const bool local = space == ParticleSystemSimulationSpace::Local;
    SCOPED_TRACE(local ? "local" : "world");
    ParticleSystem* ps = MakeSystem([&](ParticleSystem& p) {
      p.Main().simulationSpace = space;
      p.Main().startSize = 0.5f;
      p.Shape().enabled = false;  // emit at the pivot
      p.Emission().bursts = {Burst(0, 1)};
    });
    // A scale of 2 on a start size of 0.5 should give a drawn size of 1 in both spaces.
    ps->GetTransform().SetLocalScale({2, 2, 2});
    ps->Play();
    engine.RunFrames(1);
    // Moved only after the particle was born at the origin. Draw positions are in world space, so
    // a local particle shows up at x = 5 while a world one stays at 0.
    ps->GetTransform().SetPosition({5, 0, 0});
    std::vector<ParticleDrawData> draw;
    ps->CollectDrawData(draw);
    ASSERT_EQ(draw.size(), 1u);
    EXPECT_EQ(draw[0].position, (local ? Vec3{5, 0, 0} : Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(draw[0].size, 1.f) << "the object's scale scales the particle";
    DestroyImmediate(&ps->GetSceneObject());
  }
}

// An effect draws from a stream of its own: the same seed plays the same
// effect, systems seeded by themselves differ, and however much they emit
// the rules' shared generator is left where it was.
TEST_F(ParticleTest, EffectsDrawFromTheirOwnRandomStream) {
  // Plays one effect for 45 frames and returns position and age of each particle as a flat list,
  // so two runs can be compared exactly. The check on the shared generator sits inside, so every
  // call makes it.
  auto run = [&](std::optional<uint32_t> seed, float budget) {
    ParticleSystem::SetBudgetMultiplier(budget);
    Random::InitState(99);
    // Taken before the system exists, so a draw made while creating or seeding it would be caught
    // too.
    const Random::State shared = Random::GetState();
    ParticleSystem* ps = MakeSystem([&](ParticleSystem& p) {
      if (seed) p.SetRandomSeed(*seed);
      // Ranges, a sphere shape, a burst with a probability and noise are combined so that many
      // kinds of random choice are exercised at once.
      p.Main().startSpeed = MinMaxFloat::Between(1, 5);
      p.Main().startLifetime = MinMaxFloat::Between(0.5f, 2);
      p.Main().gravityModifier = 0.5f;
      p.Main().looping = true;
      p.Shape().shapeType = ParticleSystemShapeType::Sphere;
      p.Emission().rateOverTime = MinMaxFloat::Between(30, 50);
      ParticleBurst chance = Burst(0, MinMaxFloat::Between(10, 30), 0, 0.2f);
      chance.probability = 0.5f;
      p.Emission().bursts = {chance};
      p.Noise().enabled = true;
    });
    ps->Play();
    engine.RunFrames(45);
    const Random::State after = Random::GetState();
    EXPECT_TRUE(after.s0 == shared.s0 && after.s1 == shared.s1 && after.s2 == shared.s2 && after.s3 == shared.s3)
        << "the effect drew from the shared generator (budget " << budget << ")";
    std::vector<float> state;
    for (const Particle& p : ps->Particles())
      for (float v : {p.position.x, p.position.y, p.position.z, p.age}) state.push_back(v);
    DestroyImmediate(&ps->GetSceneObject());
    return state;
  };
  const auto a = run(5, 1);
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(run(5, 1), a);
  EXPECT_NE(run(6, 1), a);
  // Both runs reset the shared generator to the same state, so the difference must come from a
  // seed obtained elsewhere.
  EXPECT_NE(run(std::nullopt, 1), run(std::nullopt, 1)) << "each system is seeded afresh";
  // The returned lists are ignored: these runs matter for the check inside, that emitting less or
  // nothing leaves the shared generator alone as well.
  run(5, 0.25f);
  run(5, 0);
}

// The update list drops members as they are switched off or destroyed and
// takes them back once, however often they come and go.
TEST_F(ParticleTest, UpdateListFollowsSystemsComingAndGoing) {
  ParticleSystem* a = MakeSystem();
  ParticleSystem* b = MakeSystem();
  ParticleSystem* c = MakeSystem();
  for (ParticleSystem* p : {a, b, c}) p->Play();
  engine.RunFrames(3);
  // The time covered by three frames serves as the unit for the checks below. A system listed
  // twice would be stepped twice per frame and show a multiple of it.
  const float three = a->PlaybackTime();
  ASSERT_GT(three, 0.f);

  b->SetEnabled(false);
  Destroy(&c->GetSceneObject());
  engine.RunFrames(3);
  EXPECT_NEAR(a->PlaybackTime(), 2 * three, 1e-4f);
  // Only a is left: b was switched off and c destroyed.
  EXPECT_EQ(animation.ParticleSystemCount(), 1u);

  // Back on and off again within a frame must not leave it listed twice.
  b->SetEnabled(true);
  b->SetEnabled(false);
  b->SetEnabled(true);
  b->Play();
  ParticleSystem* d = MakeSystem();
  d->Play();
  engine.RunFrames(3);
  EXPECT_NEAR(a->PlaybackTime(), 3 * three, 1e-4f);
  // b had already played three frames before it was disabled, so reading just three frames again
  // shows that its clock restarted. Being stepped twice per frame would give double.
  EXPECT_NEAR(b->PlaybackTime(), three, 1e-4f);
  EXPECT_NEAR(d->PlaybackTime(), three, 1e-4f);
  // The three entries are a, b and d; the loop below checks that c left no empty slot behind.
  EXPECT_EQ(animation.ParticleSystems().size(), 3u);
  for (const auto& p : animation.ParticleSystems()) EXPECT_NE(p.Get(), nullptr);
}

// Only systems with something to simulate are stepped; every way back to
// work (play, resume, stop with live particles, emit) must wake them again.
TEST_F(ParticleTest, IdleSystemsWakeForEveryWayBackToWork) {
  ParticleSystem* ps = MakeSystem([](ParticleSystem& p) { p.Main().startLifetime = 0.5f; });
  engine.RunFrames(3);
  EXPECT_FLOAT_EQ(ps->PlaybackTime(), 0) << "never played";

  ps->Emit(2);  // stopped, but particles live
  engine.RunFrames(Frames(0.25f));
  ASSERT_EQ(ps->ParticleCount(), 2);
  // The particles age by the full 15 frames although the system itself was never played.
  EXPECT_NEAR(ps->Particles()[0].age, 0.25f, 1e-4f);
  // Brings the age to 0.55 s, just past the 0.5 s lifetime.
  engine.RunFrames(Frames(0.3f));
  EXPECT_EQ(ps->ParticleCount(), 0) << "they age out";

  ps->Play();
  engine.RunFrames(6);
  // Gives the system live particles for the pause and for the later Stop, which must wake it to
  // let them finish.
  ps->Emit(3);
  ps->Pause();
  const float paused = ps->PlaybackTime();
  engine.RunFrames(6);
  EXPECT_FLOAT_EQ(ps->PlaybackTime(), paused);
  ps->Play();
  engine.RunFrames(6);
  EXPECT_NEAR(ps->PlaybackTime(), paused + 0.1f, 1e-4f) << "resumed";

  ps->Pause();
  engine.RunFrames(2);
  ps->Stop();  // a paused system stopped with live particles lets them finish
  // The particles had aged at least 0.1 s before this, so 0.6 s is more than they have left.
  engine.RunFrames(Frames(0.6f));
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_TRUE(ps->IsStopped());
}

// A system played from another's callback during the particle pass is
// stepped in that pass only if it comes later in enable order, as when
// every system was walked.
TEST_F(ParticleTest, SystemsWokenDuringThePassKeepEnableOrder) {
  // Creation order is enable order here, which places one system before the trigger and one after
  // it.
  ParticleSystem* early = MakeSystem();
  ParticleSystem* trigger = MakeSystem([](ParticleSystem& p) { p.Main().duration = 0.05f; });
  ParticleSystem* late = MakeSystem();
  trigger->stopped.AddListener([&] {
    early->Play();
    late->Play();
  });
  trigger->Play();
  // Three frames end the 0.05 s duration, and with no particles alive the trigger stops in the
  // third. By then the pass is beyond early, which stays at 0, but not late, which gets its first
  // step of 1/60 s in the same frame.
  engine.RunFrames(Frames(0.05f));
  ASSERT_FALSE(trigger->IsPlaying());
  EXPECT_FLOAT_EQ(early->PlaybackTime(), 0);
  EXPECT_NEAR(late->PlaybackTime(), 1.f / 60, 1e-6f);
  engine.RunFrames(1);
  EXPECT_NEAR(early->PlaybackTime(), 1.f / 60, 1e-6f);
  // late keeps the one-frame lead that it gained in the trigger's last pass.
  EXPECT_NEAR(late->PlaybackTime(), 2.f / 60, 1e-6f);
}

// With no budget nothing is emitted, yet the cycle runs on exactly: time
// wraps, and bursts count as fired, so the budget can come back mid-cycle.
TEST_F(ParticleTest, NoBudgetKeepsTheCycleAndBurstTiming) {
  auto make = [&] {
    return MakeSystem([](ParticleSystem& p) {
      p.Main().looping = true;
      p.Main().duration = 1;
      p.Emission().bursts = {Burst(0.1f, 5), Burst(0.6f, 7)};
    });
  };
  ParticleSystem* reference = make();
  ParticleSystem* starved = make();
  reference->Play();
  ParticleSystem::SetBudgetMultiplier(0);
  starved->Play();
  // At 1.5 s the clock has wrapped to 0.5 s of the second cycle, and the bursts due at 0.1, 0.6
  // and 1.1 s have passed without emitting.
  engine.RunFrames(Frames(1.5f));
  // The new multiplier reaches systems that are already playing, so there is no need to play them
  // again.
  ParticleSystem::SetBudgetMultiplier(1);
  EXPECT_EQ(starved->ParticleCount(), 0);
  EXPECT_FLOAT_EQ(starved->PlaybackTime(), reference->PlaybackTime());
  const int before = reference->ParticleCount();
  engine.RunFrames(Frames(0.2f));  // past 0.6 s of the second cycle
  // If missed bursts were held back and released once the budget returned, the count would exceed
  // the 7 of the burst due at 1.6 s.
  EXPECT_EQ(starved->ParticleCount(), 7) << "only the second burst from here";
  EXPECT_EQ(reference->ParticleCount() - before, 7);
}

TEST(ParticleShape, EachShapeEmitsWithinItsBounds) {
  using S = ParticleSystemShapeType;
  struct Case {
    S type;
    std::function<bool(const ParticleShapeSample&)> inside;
  };
  // A direction lies within 30 degrees of +Y when its y component is at least this cosine, as
  // directions have unit length.
  const float cos30 = std::cos(30.f * 3.14159265f / 180.f);
  const std::vector<Case> cases = {
      {S::Sphere, [](auto& s) { return s.position.Magnitude() <= 2.0001f; }},
      {S::Hemisphere,
       [](auto& s) { return s.position.y >= 0 && s.direction.y >= 0 && s.position.Magnitude() <= 2.0001f; }},
      {S::Cone,
       [&](auto& s) {
         // The base is a flat disc at y = 0, so the distance from the axis is measured in x and z
         // only.
         const float r = std::hypot(s.position.x, s.position.z);
         return s.position.y == 0 && r <= 2.0001f && s.direction.y >= cos30 - 1e-4f;
       }},
      {S::Box,
       [](auto& s) {
         // The bounds are half of the box size {3, 1, 0.5} set below, since the box is centred on
         // the origin.
         return std::fabs(s.position.x) <= 1.5f && std::fabs(s.position.y) <= 0.5f && std::fabs(s.position.z) <= 0.25f;
       }},
      {S::Circle,
       [](auto& s) {
         // A dot product that is not negative means that particles leave outward from the centre,
         // never back across it.
         return s.position.y == 0 && s.position.Magnitude() <= 2.0001f &&
                std::fabs(s.direction.Magnitude() - 1) < 1e-4f && Vec3::Dot(s.position, s.direction) >= 0;
       }},
      {S::Edge, [](auto& s) { return std::fabs(s.position.x) <= 2 && s.position.y == 0 && s.position.z == 0; }},
  };
  // A fixed seed makes the samples repeat from run to run, so a failure can be reproduced.
  RandomGenerator random(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ParticleShapeModule shape;
    shape.shapeType = c.type;
    shape.radius = 2;
    shape.angle = 30;
    shape.boxSize = {3, 1, 0.5f};
    for (int i = 0; i < 300; ++i) {
      const ParticleShapeSample s = SampleParticleShape(shape, random);
      ASSERT_TRUE(c.inside(s)) << s.position.x << " " << s.position.y << " " << s.position.z;
      ASSERT_NEAR(s.direction.Magnitude(), 1, 1e-4f);
    }
  }
  ParticleShapeModule moved;
  moved.shapeType = S::Edge;
  // A radius of 0 shrinks the edge to a point, which leaves the shape's own offset as the exact
  // expected position.
  moved.radius = 0;
  moved.position = {0, 3, 0};
  moved.rotation = {0, 0, 90};  // +Y turns to -X
  const ParticleShapeSample s = SampleParticleShape(moved, random);
  EXPECT_EQ(s.position, (Vec3{0, 3, 0}));
  EXPECT_EQ(s.direction, (Vec3{-1, 0, 0}));
}

// Loads effect files from the animation root and builds them as real objects, so errors in the
// content itself fail here.
class EffectContentTest : public ParticleTest {
 protected:
  void SetUp() override {
    ParticleTest::SetUp();
    // The names must match the component types written in the JSON, and have to be registered
    // before Load reads a file.
    RegisterComponent<ParticleSystem>("ParticleSystem");
    RegisterComponent<ParticleSystemRenderer>("ParticleSystemRenderer");
  }
  // Returns the particle system on the root object, or null if there is no root or it has none, so
  // callers assert on the result before using it.
  ParticleSystem* Load(const std::string& name) {
    const std::string file = "anim/effects/" + name + ".json";
    std::ifstream in(AnimationLibrary::DefaultRoot() / file);
    std::stringstream text;
    text << in.rdbuf();
    // Parsing with exceptions off turns bad JSON into a discarded value. A missing file ends up
    // the same way, because its text is empty, and the check below then names the file.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << file;
    Diagnostics issues;
    ObjectTreeReader reader(assets, file, issues, false);
    // As when a template is instantiated: wake once every field is read.
    World::Current().BeginActivationBatch();
    SceneObject* root = reader.Read(json, nullptr);
    // The lookup answers null for each name it is asked about. This runs inside the batch so that
    // references are settled before anything wakes.
    reader.ResolveRefs([](std::string_view) { return nullptr; });
    World::Current().EndActivationBatch();
    EXPECT_TRUE(issues.Empty()) << issues.ToString();
    return root ? root->GetComponent<ParticleSystem>() : nullptr;
  }
  Assets assets{AnimationLibrary::DefaultRoot()};
};

TEST_F(EffectContentTest, AuthoredEffectsLoadAndBehave) {
  ParticleSystem* burst = Load("MoneyBurst");
  ASSERT_TRUE(burst);
  EXPECT_FALSE(burst->IsPlaying()) << "played by the pile, not on awake";
  burst->Play();
  engine.RunFrames(2);
  EXPECT_EQ(burst->ParticleCount(), 24);
  // Only the root was played, so this shows that the authored child is started along with it.
  EXPECT_TRUE(burst->GetTransform().Find("Sparkles")->GetComponent<ParticleSystem>()->IsPlaying());
  engine.RunFrames(Frames(1.5f));
  EXPECT_FALSE(burst->IsAlive()) << "a one-shot burst is over within its lifetime";

  ParticleSystem* glow = Load("Glow");
  ASSERT_TRUE(glow);
  engine.RunFrames(1);
  EXPECT_TRUE(glow->IsPlaying());
  // After a single frame, more than 5 particles can only be there because the effect began
  // part-way through its cycle.
  EXPECT_GT(glow->ParticleCount(), 5) << "prewarmed: already glowing";
  engine.RunFrames(Frames(6));
  EXPECT_TRUE(glow->IsPlaying());

  for (const char* name : {"Confetti", "ConfettiRain"}) {
    SCOPED_TRACE(name);
    ParticleSystem* confetti = Load(name);
    ASSERT_TRUE(confetti);
    confetti->Play();
    engine.RunFrames(Frames(1));
    std::vector<ParticleDrawData> early;
    confetti->CollectDrawData(early);
    // The second sample is taken 2.5 s after Play, against 1 s for the first.
    engine.RunFrames(Frames(1.5f));
    std::vector<ParticleDrawData> late;
    confetti->CollectDrawData(late);
    ASSERT_GT(early.size(), 40u);
    // Also protects meanY, which divides by the number of particles.
    ASSERT_FALSE(late.empty());
    auto meanY = [](const std::vector<ParticleDrawData>& v) {
      float y = 0;
      for (const auto& d : v) y += d.position.y;
      return y / static_cast<float>(v.size());
    };
    EXPECT_LT(meanY(late), meanY(early)) << "confetti comes down";
  }
}

}  // namespace
}  // namespace ml::test
