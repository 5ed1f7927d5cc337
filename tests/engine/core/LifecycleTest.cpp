/*
 * Runs an Engine on the headless platform frame by frame and checks which behaviour hooks fire, in
 * what order and in which frame. The small behaviours here append strings to one shared log, and
 * some also change the world from inside a hook. A typical test builds objects, runs frames and
 * compares the drained log with an exact list. Draining matters: an expectation covers what
 * happened since the last drain, so setup noise has to be thrown away before the part under test.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace ml {
namespace {

// Shared by the recorders, the systems and the tests, since hooks have no other way to report
// back. It outlives a single test, so the fixture clears it before the next one.
std::vector<std::string> g_log;

// Records every hook it receives, prefixed with its name.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string name = "r") : id(std::move(name)) {}
  std::string id;
  void Awake() override { g_log.push_back(id + ".Awake"); }
  void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
  void Start() override { g_log.push_back(id + ".Start"); }
  void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
  void Update() override { g_log.push_back(id + ".Update"); }
  void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { g_log.push_back(id + (p ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { g_log.push_back(id + ".Quit"); }
};

// Creates a child with a Recorder from inside its own Update.
class Spawner : public Behaviour {
 public:
  bool spawned = false;
  void Update() override {
    // Update comes every frame; without this guard a second child would be made in the next frame
    // and its entries would mix with the first child's Start.
    if (spawned) return;
    spawned = true;
    // The two markers bracket the creation, so whatever the child logs between them ran inside
    // Create or AddComponent, not later in the frame.
    g_log.push_back("spawn");
    auto* child = SceneObject::Create("child");
    child->AddComponent<Recorder>("c");
    g_log.push_back("spawned");
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  // Declared ahead of the engine, so it is constructed first and destroyed last.
  HeadlessPlatform platform;
  Engine engine;

  // Returns the log and leaves it empty in one step, so two calls in a row never report the same
  // entry twice.
  std::vector<std::string> Take() { return std::exchange(g_log, {}); }
};

TEST_F(LifecycleTest, FrameOrderWithPhasesAndFixedSteps) {
  // The systems write to the same log as the hooks, which is what lets one list show how phases
  // and hooks interleave.
  engine.AddSystem(FramePhase::Input, [] { g_log.push_back("Input"); });
  engine.AddSystem(FramePhase::Physics, [] { g_log.push_back("Physics"); });
  engine.AddSystem(FramePhase::Tweens, [] { g_log.push_back("Tweens"); });
  engine.AddSystem(FramePhase::Animators, [] { g_log.push_back("Animators"); });
  engine.AddSystem(FramePhase::UILayout, [] { g_log.push_back("UILayout"); });
  engine.AddSystem(FramePhase::Render, [] { g_log.push_back("Render"); });
  auto* o = SceneObject::Create("o");
  o->AddComponent<Recorder>();
  // Attaching to an active object runs Awake and OnEnable at once, before any frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

  // 1/60 s frames against a 0.02 s step: 0 steps, then 1, 1, then 0 or 1...
  engine.Frame(1.f / 60.f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Input", "r.Start", "r.Update", "Tweens", "Animators", "r.LateUpdate",
                                              "UILayout", "Render"}));
  // The time left over adds up: 0.0167 s after the first frame is short of a step, 0.0333 s after
  // the second pays for one and leaves 0.0133 s.
  engine.Frame(1.f / 60.f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Input", "r.FixedUpdate", "Physics", "r.Update", "Tweens", "Animators",
                                              "r.LateUpdate", "UILayout", "Render"}));
  // Six frames of 1/60 s are exactly five steps.
  engine.RunFrames(4);
  int steps = 0;
  // The comparison adds 1 for a match. Physics runs once per fixed step, so this counts steps: one
  // was taken in the second frame and the other four fall in frames three to six, giving 5 * 0.02
  // = 0.1 s of fixed time.
  for (auto& s : Take()) steps += s == "Physics";
  EXPECT_EQ(steps, 4);
  EXPECT_NEAR(Time::FixedNow(), 0.1, 1e-6);
}

// Takes only Start, so the world drops it from the per-frame hook lists.
class StartOnly : public Behaviour {
 public:
  void Start() override { g_log.push_back("s.Start"); }
};

// Destroys another object at once from its own Update.
class Killer : public Behaviour {
 public:
  SceneObject* victim = nullptr;
  void Update() override {
    // Destroys in the middle of the update walk, while the victim may still have its own turn to
    // come.
    if (victim) DestroyImmediate(victim);
    // Forgotten at once, so the next Update does not destroy a freed object again.
    victim = nullptr;
  }
};

TEST_F(LifecycleTest, HooksKeepAttachOrderWhileEmptyOnesDropOutAndObjectsDie) {
  auto* a = SceneObject::Create("a");
  a->AddComponent<Recorder>("a");
  SceneObject::Create("s")->AddComponent<StartOnly>();
  // The attach order is a, s, k, b, c, which puts the killer behind one recorder and ahead of two.
  auto* killer = SceneObject::Create("k")->AddComponent<Killer>();
  auto* b = SceneObject::Create("b");
  b->AddComponent<Recorder>("b");
  auto* c = SceneObject::Create("c");
  c->AddComponent<Recorder>("c");
  Take();
  // Gets every Start done and the lists settled before the part under test.
  engine.RunFrames(3);
  Take();
  // The victim comes after the killer in the list: it must not be called.
  killer->victim = b;
  engine.Frame(1.f / 60.f);
  std::vector<std::string> updates;
  for (auto& s : Take())
    if (s.ends_with(".Update")) updates.push_back(s);
  // b is missing from the very frame in which it was destroyed, and c behind it is still reached.
  EXPECT_EQ(updates, (std::vector<std::string>{"a.Update", "c.Update"}));
  // A disabled behaviour keeps its place and comes back in order.
  a->GetComponent<Recorder>()->SetEnabled(false);
  // A whole frame passes with the behaviour disabled, so coming back in front of c shows its place
  // was kept and not given up and appended anew.
  engine.Frame(1.f / 60.f);
  a->GetComponent<Recorder>()->SetEnabled(true);
  Take();
  engine.Frame(1.f / 60.f);
  updates.clear();
  for (auto& s : Take())
    if (s.ends_with(".Update")) updates.push_back(s);
  EXPECT_EQ(updates, (std::vector<std::string>{"a.Update", "c.Update"}));
}

// Switches other behaviours from inside its Update.
class Switcher : public Behaviour {
 public:
  std::function<void()> act;
  void Update() override {
    // The member is emptied before the call, so the action runs once and may disable the switcher
    // itself.
    if (act) std::exchange(act, nullptr)();
  }
};

// Keeps the log's order. The dot in the suffix matters: "a.FixedUpdate" and "a.LateUpdate" end in
// "Update" but not in ".Update".
std::vector<std::string> UpdatesIn(std::vector<std::string> log) {
  std::vector<std::string> updates;
  for (auto& s : log)
    if (s.ends_with(".Update")) updates.push_back(s);
  return updates;
}

// What an Update switches takes effect at once for the behaviours after it
// in the list, this very walk, whatever was set to be called when it began.
TEST_F(LifecycleTest, UpdateSwitchingOthersReachesTheRestOfTheSameWalk) {
  auto* before = SceneObject::Create("a")->AddComponent<Recorder>("a");
  auto* switcher = SceneObject::Create("s")->AddComponent<Switcher>();
  auto* b = SceneObject::Create("b")->AddComponent<Recorder>("b");
  auto* c = SceneObject::Create("c")->AddComponent<Recorder>("c");
  SceneObject* dObject = SceneObject::Create("d");
  auto* d = dObject->AddComponent<Recorder>("d");
  engine.RunFrames(2);
  // The starting point for the cases: c is disabled and d's object is inactive, so a and b are the
  // ones that update.
  c->SetEnabled(false);
  dObject->SetActive(false);
  engine.RunFrames(1);
  Take();
  // thisFrame is expected in the frame whose walk runs the act, nextFrame in the one after. The
  // cases build on each other: b stays disabled from the second on, d is active from the third and
  // gone after the last, so their order cannot be changed freely.
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> thisFrame, nextFrame;
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, {"a.Update", "b.Update"}, {"a.Update", "b.Update"}},
      {"a later one disabled, another enabled",
       [&] {
         b->SetEnabled(false);
         c->SetEnabled(true);
       },
       {"a.Update", "c.Update"},
       {"a.Update", "c.Update"}},
      {"a later object activated",
       [&] { dObject->SetActive(true); },
       {"a.Update", "c.Update", "d.Update"},
       {"a.Update", "c.Update", "d.Update"}},
      {"an earlier one and itself disabled",
       [&] {
         // a comes before the switcher and has already had its turn, so it still shows in this
         // frame and drops out in the next.
         before->SetEnabled(false);
         switcher->SetEnabled(false);
       },
       {"a.Update", "c.Update", "d.Update"},
       {"c.Update", "d.Update"}},
      {"a later one destroyed",
       [&] { DestroyImmediate(&d->GetSceneObject()); },
       {"a.Update", "c.Update"},
       {"a.Update", "c.Update"}},
  };
  for (const Case& k : cases) {
    // Undoes the case that disables these two; for the others it changes nothing. The extra frame
    // and the drain keep the effects of switching back out of the comparison.
    switcher->SetEnabled(true);
    before->SetEnabled(true);
    engine.RunFrames(1);
    Take();
    // The act runs in the next frame's walk, at the switcher's place.
    switcher->act = k.act;
    engine.RunFrames(1);
    EXPECT_EQ(UpdatesIn(Take()), k.thisFrame) << k.what;
    engine.RunFrames(1);
    EXPECT_EQ(UpdatesIn(Take()), k.nextFrame) << k.what;
  }
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  SceneObject::Create("spawner")->AddComponent<Spawner>();
  // The log holds nothing after "spawned": the child gets neither Update nor LateUpdate in the
  // frame that made it.
  engine.Frame(1.f / 60.f);
  // Awake and OnEnable run inside the creation; Start waits for the next frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"spawn", "c.Awake", "c.OnEnable", "spawned"}));
  // The second frame includes a fixed step, so Start being first in the log also puts it ahead of
  // the child's FixedUpdate.
  engine.Frame(1.f / 60.f);
  const auto log = Take();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "c.Start");
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivation) {
  auto* parent = SceneObject::Create("parent");
  parent->SetActive(false);
  // The child is active itself but sits under an inactive parent, which is enough to hold back
  // Awake.
  auto* child = SceneObject::Create("child", &parent->GetTransform());
  auto* r = child->AddComponent<Recorder>();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(r->IsAwoken());
  engine.Frame(1.f / 60.f);
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  // A second round trip shows that Awake is a one-time hook while OnDisable and OnEnable repeat.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButDoesNotEnableOrUpdate) {
  auto* o = SceneObject::Create("o");
  // Deactivated first so that attaching does not awake the recorder; this lets it be disabled
  // before its Awake.
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>();
  r->SetEnabled(false);
  o->SetActive(true);
  engine.RunFrames(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake"}));
  // OnEnable runs inside this call and Start waits for the frame, which is why they lead the log
  // in that order.
  r->SetEnabled(true);
  engine.Frame(1.f / 60.f);
  const auto log = Take();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "r.OnEnable");
  EXPECT_EQ(log[1], "r.Start");
}

// Frames with only disabled behaviours waiting do no start walk; one enabled
// again still starts in its place ahead of those queued after it.
TEST_F(LifecycleTest, BehaviourDisabledBeforeItsFirstFrameStartsInItsQueuedPlace) {
  auto* a = SceneObject::Create("a")->AddComponent<Recorder>("a");
  a->SetEnabled(false);
  engine.RunFrames(3);
  // No Start in three frames: being disabled holds it back without losing it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  SceneObject::Create("b")->AddComponent<Recorder>("b");
  a->SetEnabled(true);
  engine.Frame(1.f / 60.f);
  const auto log = Take();
  ASSERT_GE(log.size(), 5u);
  // b was enabled first, yet a starts first: Start follows the order of queueing, not the order of
  // enabling. The size check above keeps begin() + 5 inside the log.
  EXPECT_EQ((std::vector<std::string>(log.begin(), log.begin() + 5)),
            (std::vector<std::string>{"b.Awake", "b.OnEnable", "a.OnEnable", "a.Start", "b.Start"}));
  // Once started, switching off and on again must not queue a second Start.
  a->SetEnabled(false);
  a->SetEnabled(true);
  engine.Frame(1.f / 60.f);
  for (const std::string& entry : Take()) EXPECT_NE(entry, "a.Start");
}
TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  auto* o = SceneObject::Create("o");
  auto* child = SceneObject::Create("child", &o->GetTransform());
  child->AddComponent<Recorder>("c");
  // A Ref turns false when its object is gone, so the test can ask about both objects after they
  // are destroyed.
  Ref<SceneObject> ref(o);
  Ref<SceneObject> childRef(child);
  // Gets Start out of the way and makes the next frame the second one, which has a fixed step;
  // hence c.FixedUpdate in the expected list.
  engine.Frame(1.f / 60.f);
  Take();
  Destroy(o);
  EXPECT_TRUE(ref);  // still there until the frame ends
  // Reports from the Render phase whether the object still exists, which places the teardown after
  // rendering.
  engine.AddSystem(FramePhase::Render, [&] { g_log.push_back(ref ? "alive" : "gone"); });
  engine.Frame(1.f / 60.f);
  const auto log = Take();
  EXPECT_EQ(log, (std::vector<std::string>{"c.FixedUpdate", "c.Update", "c.LateUpdate", "alive", "c.OnDisable",
                                           "c.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoDestroyCallback) {
  auto* o = SceneObject::Create("o");
  // Set before the recorder is attached, so Awake never runs and the teardown has no hook to pair
  // with it.
  o->SetActive(false);
  o->AddComponent<Recorder>();
  Destroy(o);
  engine.Frame(1.f / 60.f);
  EXPECT_TRUE(Take().empty());
}

// Destroys another tree from its own OnDestroy.
class ChainDestroyer : public Recorder {
 public:
  using Recorder::Recorder;
  SceneObject* other = nullptr;
  void OnDestroy() override {
    // Logged before the other tree goes, so a0's entry comes ahead of all of b's.
    Recorder::OnDestroy();
    DestroyImmediate(other);
  }
};

TEST_F(LifecycleTest, TeardownThatDestroysAnotherTreeFinishesBothInOrder) {
  // Trees large enough that the nested walk outgrows any small buffer.
  constexpr int SIZE = 40;
  auto makeTree = [](const std::string& prefix) {
    auto* root = SceneObject::Create(prefix);
    for (int i = 1; i < SIZE; ++i)
      SceneObject::Create(prefix, &root->GetTransform())->AddComponent<Recorder>(prefix + std::to_string(i));
    return root;
  };
  SceneObject* a = makeTree("a");
  SceneObject* b = makeTree("b");
  a->AddComponent<ChainDestroyer>("a0")->other = b;
  Take();
  const uint32_t liveBefore = Object::LiveCount();
  DestroyImmediate(a);
  // The root's own component goes first. Its OnDestroy tears down all of b from inside a's
  // teardown, and a's children follow once that returns.
  std::vector<std::string> expected{"a0.OnDisable", "a0.OnDestroy"};
  auto expectTeardown = [&](char tree) {
    for (int i = 1; i < SIZE; ++i) {
      std::string id(1, tree);
      id += std::to_string(i);
      expected.push_back(id + ".OnDisable");
      expected.push_back(id + ".OnDestroy");
    }
  };
  expectTeardown('b');
  expectTeardown('a');
  EXPECT_EQ(Take(), expected);
  // Both trees: objects, their transforms and their recorders.
  EXPECT_EQ(liveBefore - Object::LiveCount(), 2u * (3 * SIZE - 1) + 1);
  // Frames run afterwards must not call hooks of the destroyed recorders.
  engine.RunFrames(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyedComponentAloneLeavesObject) {
  auto* o = SceneObject::Create("o");
  auto* r = o->AddComponent<Recorder>();
  Ref<Recorder> ref(r);
  Destroy(r);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);  // hidden once destruction is requested
  engine.Frame(1.f / 60.f);
  EXPECT_FALSE(ref);
  // The object survives with an empty list, so its transform is not counted among the components.
  EXPECT_TRUE(o->Components().empty());
}

TEST_F(LifecycleTest, ApplicationPauseAndQuitReachActiveBehaviours) {
  SceneObject::Create("a")->AddComponent<Recorder>("a");
  auto* b = SceneObject::Create("b");
  b->AddComponent<Recorder>("b");
  b->SetActive(false);
  Take();
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(true);  // no change, no message
  engine.SetApplicationPaused(false);
  // Quit reaches a but not b, whose object is inactive, and the log shows no OnDisable or
  // OnDestroy for a from the shutdown itself.
  engine.Shutdown();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(LifecycleTest, TimeScaleScalesDeltaAndFixedStepCount) {
  Time::SetTimeScale(0.5f);
  int steps = 0;
  engine.AddSystem(FramePhase::Physics, [&] {
    ++steps;
    // Inside a fixed step the delta reads as the step length, which the scale leaves alone; what
    // changes is how many steps fit.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
  });
  engine.RunFrames(60);
  // 60 frames of 1/60 s at half speed make 0.5 s of game time, and 0.5 / 0.02 = 25 steps.
  EXPECT_EQ(steps, 25);
  EXPECT_NEAR(Time::Now(), 0.5, 1e-5);
  // The scale is set through Time, not through this test's engine, so it is put back for whatever
  // runs next.
  Time::SetTimeScale(1);
}

// Burns a few milliseconds of this thread's CPU in its Start.
class SlowStarter : public Behaviour {
 public:
  static constexpr double SECONDS = 0.01;
  void Start() override {
    const double until = ThreadSeconds() + SECONDS;
    // Has to spin: the clock it watches stands still while the thread sleeps.
    while (ThreadSeconds() < until) {
    }
  }
  // CPU time of the calling thread, in seconds. Time in which other threads hold the processor
  // does not count, so a busy machine cannot shorten the work.
  static double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
  }
};

// A Start run before the fixed steps (a behaviour made between frames) is
// the update's time in the frame figures, not the physics'.
TEST_F(LifecycleTest, MeasuredStartsCountAsUpdateWhereverTheyRun) {
  engine.SetMeasuring(true);
  // Made between frames, so its Start is already waiting when the frame begins.
  SceneObject::Create("slow")->AddComponent<SlowStarter>();
  engine.RunFrames(1);
  const FrameTiming& timing = engine.LastFrameTiming();
  EXPECT_GE(timing[FrameSection::Update], SlowStarter::SECONDS);
  // The burn alone takes SECONDS, so staying below that shows it was not booked under the fixed
  // steps.
  EXPECT_LT(timing[FrameSection::FixedSteps], SlowStarter::SECONDS);
}

}  // namespace
}  // namespace ml
